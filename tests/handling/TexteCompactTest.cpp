#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TexteCompact.h"

namespace {

// Every form a value can take: short, eight bytes in place, eight bytes whose last one is
// taken by the forms' marks, longer, NUL and Windows-1252 bytes.
const std::vector<std::string>& Cas() {
  static const std::vector<std::string> cas = {
      "",
      "0",
      "1700.0",
      "-0.1500",
      "40000000",
      std::string("1234567\xF7", 8),
      std::string("1234567\xF8", 8),
      std::string("1234567\xFF", 8),
      "123456789",
      std::string("a\0b", 3),
      std::string(8, '\0'),
      "\xE9t\xE9",
      std::string(300, 'x'),
  };
  return cas;
}

TEST(TexteCompact, KeepsEveryValueByteForByte) {
  for (const std::string& texte : Cas()) {
    const TexteCompact t(texte);
    EXPECT_EQ(t.vue(), texte);
    EXPECT_EQ(t.size(), texte.size());
    EXPECT_EQ(t.empty(), texte.empty());
    EXPECT_EQ(t.str(), texte);
    // Writing copies whole words: the buffer has 8 bytes of room beyond the value.
    std::string tampon(texte.size() + 8, '#');
    EXPECT_EQ(std::string(tampon.data(), t.ecrire(tampon.data())), texte);
  }
}

TEST(TexteCompact, CopiesMovesAndAssignmentsKeepTheValueAndLeaveTheOtherIntact) {
  for (const std::string& a : Cas()) {
    for (const std::string& b : Cas()) {
      TexteCompact x(a), y(b);
      x = y;
      EXPECT_EQ(x, y);
      EXPECT_EQ(y.vue(), b);
      TexteCompact z(std::move(x));
      EXPECT_EQ(z.vue(), b);
      x = a;  // a moved-from value takes a new one
      EXPECT_EQ(x.vue(), a);
      EXPECT_EQ(x == y, a == b);
      EXPECT_EQ((x <=> y) == 0, a == b);
    }
  }
}

TEST(TexteCompact, AssigningAPartOfItselfKeepsThatPart) {
  for (const std::string& texte : Cas()) {
    if (texte.empty()) continue;
    TexteCompact t(texte);
    t.assign(t.vue().substr(1));
    EXPECT_EQ(t.vue(), texte.substr(1));
    t = t;  // a self-assignment changes nothing
    EXPECT_EQ(t.vue(), texte.substr(1));
  }
}

}  // namespace
