#include <gtest/gtest.h>

#include <string_view>

#include "OutilsWindows.h"

// The tests, or a child role when started with "--enfant" by a test.
int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--enfant") return RoleEnfant(argc - 2, argv + 2);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
