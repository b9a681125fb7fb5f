// The --entry list: read as written, expanded in the order given, each
// number once.
#include "catalogue/cli/entry_numbers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct TExpandCase {
  const char* Text;
  std::vector<int> Expanded;
};

// GoogleTest finds this through the type's namespace and names a failing case by its list text,
// instead of dumping the bytes of the struct.
void PrintTo(const TExpandCase& Case, std::ostream* Out) {
  *Out << '"' << Case.Text << '"';
}

class EntryNumbersExpandTest : public testing::TestWithParam<TExpandCase> {};

TEST_P(EntryNumbersExpandTest, GivesEachNumberOnceInTheOrderWritten) {
  TEntryNumbers list;
  ASSERT_TRUE(list.Parse(GetParam().Text));
  EXPECT_EQ(list.Expand(), GetParam().Expanded);
}

// Repeats are dropped at their later place: "5-8,1-10" gives 5 to 8, then 1 to 4, then 9 and 10.
// The last case ends at the largest int, where a counter stepping past the end of the range would
// overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryNumbersExpandTest,
    testing::Values(TExpandCase{"3", {3}}, TExpandCase{"4,1-3,2,7-7", {4, 1, 2, 3, 7}},
                    TExpandCase{"5-8,1-10", {5, 6, 7, 8, 1, 2, 3, 4, 9, 10}},
                    TExpandCase{"2,4,6,1-7", {2, 4, 6, 1, 3, 5, 7}},
                    TExpandCase{"3-4,5-6,1-8", {3, 4, 5, 6, 1, 2, 7, 8}},
                    TExpandCase{"1-3,2-5,4-6", {1, 2, 3, 4, 5, 6}},
                    TExpandCase{"6,5,4,4-6,3-7", {6, 5, 4, 3, 7}},
                    TExpandCase{"2147483646-2147483647,2147483647", {2147483646, 2147483647}}));

TEST(EntryNumbersTest, RefusesWhatIsNotAListOfNumbersFromOne) {
  // 2147483648 is one above the largest int. Spaces and signs are refused as well, not skipped.
  for (const char* text : {"", ",", "1,", ",1", "0", "-1", "1-", "-", "5-3", "2x", "1--2", "1-2-3",
                           "2147483648", "1-2147483648", " 1", "1 ", "+1"}) {
    TEntryNumbers list;
    EXPECT_FALSE(list.Parse(text)) << '"' << text << '"';
    EXPECT_TRUE(list.Empty()) << text;
  }
}

// The whole range of an int is read and measured without being expanded.
TEST(EntryNumbersTest, AHugeRangeIsMeasuredWithoutExpanding) {
  TEntryNumbers list;
  ASSERT_TRUE(list.Parse("3,1-2147483647,9"));
  EXPECT_EQ(list.Largest(), INT_MAX);
  // 3 is not above 100, so the answer comes from inside the range.
  EXPECT_EQ(list.FirstAbove(100), 101);
  EXPECT_EQ(list.FirstAbove(2), 3);
  EXPECT_EQ(list.FirstAbove(INT_MAX), 0);
  // Parsing again replaces the old list: with the huge range still there, FirstAbove(7) would give
  // 8 and not 0, the answer for none.
  ASSERT_TRUE(list.Parse("7,2-3"));
  EXPECT_EQ(list.FirstAbove(5), 7);
  EXPECT_EQ(list.FirstAbove(7), 0);
}

}  // namespace
