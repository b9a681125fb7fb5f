// Fitting and wrapping cell texts, on a surface whose characters are all
// 10 pixels wide.
#include "catalogue/print/cell_text.h"

#include <gtest/gtest.h>

#include "tests/catalogue/print/fake_surface.h"

namespace {

struct TFitCase {
  std::u16string Text;
  int Width;
  std::size_t Count;
};

TEST(CellTextTest, FittingCountIsTheLongestPrefixThatFitsAndKeepsPairsWhole) {
  const std::u16string pair = u"\U0001F600";
  const TFitCase cases[] = {
      {u"", 0, 0},
      {u"", 100, 0},
      {u"abc", -1, 0},
      {u"abc", 9, 0},
      {u"abc", 10, 1},
      {u"abc", 29, 2},
      {u"abc", 30, 3},
      {u"abc", 1000, 3},
      {u"a" + pair, 20, 1},
      {u"a" + pair, 30, 3},
      {std::u16string(1000, u'x'), 9999, 999},
      {std::u16string(1000, u'x'), 10000, 1000},
      {std::u16string(1000, u'x'), 5, 0},
  };
  TFakeSurface surface;
  for (const TFitCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(ToUtf8(c.Text).substr(0, 8)) + " in " +
                 std::to_string(c.Width));
    EXPECT_EQ(FittingCount(surface, c.Text, c.Width), c.Count);
  }
}

struct TWrapCase {
  std::u16string Text;
  int Width;
  std::vector<std::u16string> Lines;
};

TEST(CellTextTest, WrapWordsBreaksWordsWiderThanTheCellWhereTheyStop) {
  const TWrapCase cases[] = {
      {u"abcdefgh", 35, {u"abc", u"def", u"gh"}},
      {u"ab cdefgh", 35, {u"ab", u"cde", u"fgh"}},
      {u"a bcdefg", 35, {u"a b", u"cde", u"fg"}},
      {u"ab cd ef", 55, {u"ab cd", u"ef"}},
      {u"abc\nde", 100, {u"abc", u"de"}},
      {u"x", 5, {u"x"}},  // not one character fits: it stands anyway
  };
  TFakeSurface surface;
  for (const TWrapCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.Text));
    EXPECT_EQ(WrapWords(surface, c.Text, c.Width), c.Lines);
  }
}

// A name as long as a catalogue file holds wraps into full lines of the
// cell, more than the first part the wrapping measures at once.
TEST(CellTextTest, ALongNameWrapsIntoFullLines) {
  TFakeSurface surface;
  std::u16string name;
  for (int i = 0; i < 8192; ++i) name += static_cast<char16_t>(u'a' + i % 26);
  for (const int perLine : {3, 64, 65, 200}) {
    SCOPED_TRACE(perLine);
    const std::vector<std::u16string> lines =
        WrapWords(surface, name, perLine * TFakeSurface::kCharWidth);
    ASSERT_EQ(lines.size(), (name.size() + perLine - 1) / perLine);
    std::u16string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i + 1 < lines.size()) {
        EXPECT_EQ(lines[i].size(), static_cast<size_t>(perLine)) << i;
      }
      joined += lines[i];
    }
    EXPECT_EQ(joined, name);
  }
}

}  // namespace
