/*
 * Checks that UserErrorText recognises the English texts raised by the model and gives them back
 * in the interface language, with numbers and names carried over. An unknown text comes back
 * unchanged.
 */
#include "lib/error_text.h"

#include <gtest/gtest.h>

#include "lib/translation.h"

namespace {

struct TErrorTextCase {
  std::string Model;
  std::string Shown;  // with no translator installed: the Chinese source text
};

// GoogleTest finds this overload by argument type and names a failing case by its model text.
void PrintTo(const TErrorTextCase& Case, std::ostream* Out) {
  *Out << Case.Model;
}

class UserErrorTextTest : public testing::TestWithParam<TErrorTextCase> {};

TEST_P(UserErrorTextTest, ShowsAKnownModelTextInTheInterfaceLanguageWithItsFields) {
  // The translator is global to the program, so one left by another test would change the result.
  SetTranslator(nullptr);
  EXPECT_EQ(UserErrorText(GetParam().Model), GetParam().Shown);
}

// Fields may change places: "10 of 200" becomes 200 first, then 10. The header case splits at the
// first "but found", and the second catalogue case translates the reason inside the message as
// well.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserErrorTextTest,
    testing::Values(
        TErrorTextCase{"Expected 8 bytes but 0 are read.", "应读取 8 个字节, 但只读到 0 个。"},
        TErrorTextCase{"Expected 14 bytes but 5 are written.",
                       "应写入 14 个字节, 但只写入了 5 个。"},
        TErrorTextCase{"Expected header \"TWI\" but found \"a\" but found \"b\".",
                       "应为标头 \"TWI\", 但找到的是 \"a\" but found \"b\"。"},
        TErrorTextCase{"Cannot read the catalogue /x/y.wt: 10 of 200 bytes read.",
                       "无法读取目录 /x/y.wt: 只读取了 200 个字节中的 10 个。"},
        TErrorTextCase{"Cannot write the catalogue a.wt: Entry 3 (notes) holds a text of 9000 "
                       "characters; at most 8192 can be read back from the file.",
                       "无法写入目录 a.wt: 项目 3 的备注中有一段 9000 个字符的文本; "
                       "档案最多只能读回 8192 个。"},
        TErrorTextCase{"The picture is cut short.", "图片不完整。"},
        // Not known: returned as it is, also when only a part matches.
        TErrorTextCase{"Expected 8 bytes but 0 are read. And more",
                       "Expected 8 bytes but 0 are read. And more"},
        TErrorTextCase{"something else", "something else"}, TErrorTextCase{"", ""}));

std::string Bracketed(const char*, const char* SourceText, int) {
  return std::string("[") + SourceText + "]";
}

TEST(UserErrorTextTranslatorTest, GoesThroughTheInstalledTranslator) {
  SetTranslator(&Bracketed);
  EXPECT_EQ(UserErrorText("The picture has too many pixels."), "[图片的像素太多。]");
  // Removed again, since the pointer would otherwise outlive this test.
  SetTranslator(nullptr);
}

}  // namespace
