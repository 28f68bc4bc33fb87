#include <iostream>
#include <string>
#include <vector>

#include "Verification.h"

int main(int argc, char** argv) {
  return QuintrelCheck(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
