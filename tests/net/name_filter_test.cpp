/*
 * Tests which player names are shown, using a digit rule that works without lists and three word
 * lists read from text.
 */
#include "net/name_filter.hpp"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  bool shown;
};

TEST(NameFilterTest, SevenDigitsWithNoLetterBetweenRejectWithEmptyLists) {
  const net::NameFilter filter;
  // A letter starts the digit count again, so "123k4567" reaches just 4; dashes and spaces do not.
  for (const Case& c : {Case{"1234567", false}, Case{"123456", true}, Case{"123k4567", true},
                        Case{"123-4567", false}, Case{"12 34 567", false}, Case{"", true}}) {
    EXPECT_EQ(filter.gdnm(c.name), c.shown) << c.name;
  }
}

TEST(NameFilterTest, EachListMatchesItsOwnFormOfTheName) {
  net::NameFilter filter;
  filter.read("flt_g:\r\nabc\n\nflt_w:\nxyz\nflt_a: header rest\nb  c\nbad word\n");
  EXPECT_EQ(filter.flt_g, std::vector<std::string>{"abc"});
  EXPECT_EQ(filter.flt_w, std::vector<std::string>{"xyz"});
  EXPECT_EQ(filter.flt_a, (std::vector<std::string>{"b  c", "bad word"}));
  // flt_g matches across punctuation ("a.b.c" holds "abc"), while flt_w needs a whole word, so
  // "xyzz" passes. Runs of spaces in a name shrink to one, which is why the entry "b  c" matches
  // nothing.
  for (const Case& c :
       {Case{"a.b.c", false}, Case{"xx abc", false}, Case{"my xyz!", false}, Case{"XYZ", false},
        Case{"xyzz", true}, Case{"BAD   Word", false}, Case{"b  c", true}, Case{"Zoë", true}}) {
    EXPECT_EQ(filter.gdnm(c.name), c.shown) << c.name;
  }
}

TEST(NameFilterTest, ListAIsSearchedInTheFullyLowerCasedName) {
  net::NameFilter filter;
  filter.read("ÉCOLE\nécole\n");
  EXPECT_FALSE(filter.gdnm("ÉCOLE"));  // Its lower case holds "école".
  EXPECT_TRUE(filter.gdnm("ECOLE"));   // An upper-case entry never matches.
}

}  // namespace
