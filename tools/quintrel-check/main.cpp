/*
 * Passes the arguments after the program name and the standard streams to QuintrelCheck.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Programme.h"

int main(int argc, char** argv) {
  return QuintrelCheck(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                       std::cerr);
}
