#include "servermanager/core/outside_text.h"

#include <gtest/gtest.h>

namespace {

TEST(OutsideText, ControlCharactersLineBreaksAndDirectionMarksBecomeVisibleEscapes) {
  struct TCase {
    std::u16string Text;
    std::u16string Expected;
  };
  const TCase cases[] = {
      {u"plain 计算机 ok", u"plain 计算机 ok"},
      {u"a\nb\r\n", u"a\\x0Ab\\x0D\\x0A"},
      {u"\x1b[2J\x07", u"\\x1B[2J\\x07"},
      {u"tab\there", u"tab\\x09here"},
      {u"del\x7f c1\x9b", u"del\\x7F c1\\x9B"},
      {u"back\\slash", u"back\\x5Cslash"},
      {u"line\u2028para\u2029", u"line\\x{2028}para\\x{2029}"},
      {u"\u202Eevil", u"\\x{202E}evil"},
      {u"\U0001F600", u"\U0001F600"},
      {std::u16string(1, char16_t(0xD800)) + u"x", u"\\x{D800}x"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(c.Expected, EscapeOutsideText(c.Text))
        << std::string(c.Expected.begin(), c.Expected.end());
}

TEST(OutsideText, Utf8TextKeepsItsCharactersAndShowsBrokenBytes) {
  EXPECT_EQ("计算机\\x0A", EscapeOutsideUtf8("计算机\n"));
  EXPECT_EQ("a\\xFFb", EscapeOutsideUtf8("a\xff"
                                         "b"));
  EXPECT_EQ("\\xC0\\xAF", EscapeOutsideUtf8("\xc0\xaf"));  // overlong "/"
  EXPECT_EQ("\\xE6\\x97", EscapeOutsideUtf8("\xe6\x97"));  // cut short
}

}  // namespace
