/*
 * Runs QuintrelMerge on the arguments after the program name.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Fusionneur.h"

int main(int argc, char** argv) {
  return QuintrelMerge(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
