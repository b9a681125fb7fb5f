/*
 * Checks JSON output and input as a pair: what JsonNumber and TJsonWriter produce must parse with
 * Qt, and TJsonField must read numbers back unchanged. The number tests parse the text as the
 * single element of an array. The writer tests make nested Begin, Key, value and End calls that
 * append to one string, then compare it exactly. The last test gives TJsonField unsuitable values
 * and compares the error texts.
 */
#include "lib/json_writer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstring>
#include <limits>

#include "catalogue/cli/json_field.h"
#include "cli_test_support.h"

namespace {

// Comparing bits is stricter than ==, which takes 0.0 and -0.0 as equal. The memcpy reads the
// representation without breaking the aliasing rules.
uint64_t Bits(double Value) {
  uint64_t bits;
  std::memcpy(&bits, &Value, sizeof bits);
  return bits;
}

TEST(JsonNumberTest, WritesShortestFormThatReadsBackBitForBitThroughQtJson) {
  // Includes the edges of the double range: the smallest subnormal, the smallest normal and the
  // largest finite value. The last value is one step above 80, so text cut to 15 digits would read
  // back as plain 80.
  const double values[] = {80.0,
                           0.05,
                           0.1,
                           1.4,
                           -200.0,
                           100.92818671454219,
                           1.0 / 3.0,
                           5e-324,
                           2.2250738585072014e-308,
                           1.7976931348623157e308,
                           123456789012345680000.0,
                           9007199254740993.0,
                           std::nextafter(80.0, 81.0)};
  for (const double value : values) {
    const std::string text = JsonNumber(value);
    // The brackets are needed because Qt's parser accepts only an array or an object at the top
    // level.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString("[" + text + "]"));
    ASSERT_TRUE(doc.isArray()) << text;
    const double back = TJsonField(doc.array().at(0), "x").Number();
    EXPECT_EQ(Bits(back), Bits(value)) << text;
  }
  // Reading back alone would also pass for "80.000000"; these lines pin the short form.
  EXPECT_EQ(JsonNumber(80.0), "80");
  EXPECT_EQ(JsonNumber(0.05), "0.05");
  EXPECT_EQ(JsonNumber(0.1), "0.1");
  // Qt's reader keeps every integral double as an integer, so a negative zero
  // reads back as 0 (equal in value); the text itself keeps the sign.
  EXPECT_EQ(JsonNumber(-0.0), "-0.0");
}

TEST(JsonNumberTest, SpellsNonFiniteValuesAsStringsThatReadBack) {
  const double values[] = {std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (const double value : values) {
    // JSON has no literal for infinity, so the text carries its own quotes and parses as a string
    // element.
    const std::string text = JsonNumber(value);
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString("[" + text + "]"));
    EXPECT_EQ(TJsonField(doc.array().at(0), "x").Number(), value) << text;
  }
  // Appended, not inserted before a temporary: GCC 12 at -O3 sees an
  // impossible overlap in the insert (-Wrestrict).
  const std::string nan = JsonNumber(std::nan(""));
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString("[" + nan + "]"));
  // NaN is unequal to itself, so EXPECT_EQ could not be used here.
  EXPECT_TRUE(std::isnan(TJsonField(doc.array().at(0), "x").Number()));
}

TEST(JsonWriterTest, WritesNestedIndentedAndInlineContainers) {
  std::string out;
  TJsonWriter w(out);
  w.BeginObject();
  w.Member("name", "A \"q\" \\ \n\x01");
  w.Key("lw");
  // The argument true keeps the elements on one line; the containers begun without it break and
  // indent, unless they are empty.
  w.BeginArray(true);
  w.Number(1.5);
  w.Integer(-2);
  w.Null();
  w.EndArray();
  w.Key("empty");
  w.BeginArray();
  w.EndArray();
  w.Key("o");
  w.BeginObject();
  w.Member("b", true ? 1 : 0);
  w.EndObject();
  w.EndObject();
  // Four Begin calls met four End calls, so no container is left open.
  EXPECT_EQ(w.Depth(), 0u);
  EXPECT_EQ(out,
            "{\n"
            "  \"name\": \"A \\\"q\\\" \\\\ \\n\\u0001\",\n"
            "  \"lw\": [1.5, -2, null],\n"
            "  \"empty\": [],\n"
            "  \"o\": {\n"
            "    \"b\": 1\n"
            "  }\n"
            "}");
  QJsonParseError error;
  QJsonDocument::fromJson(QByteArray::fromStdString(out), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError);
}

// Spaced inline objects pad their braces; arrays and empty objects stay tight.
TEST(JsonWriterTest, SpacedStylePadsTheBracesOfInlineObjectsOnly) {
  for (const bool spaced : {false, true}) {
    std::string out;
    TJsonWriter w(out, spaced ? TJsonWriter::TInlineObjects::Spaced
                              : TJsonWriter::TInlineObjects::Tight);
    w.BeginArray();
    // The inline object still gets its own indented line, because the array around it is not
    // inline.
    w.BeginObject(true);
    w.Member("a", 1);
    w.Key("b");
    w.BeginArray(true);
    w.BeginObject(true);
    w.Member("c", 2);
    w.EndObject();
    w.EndArray();
    w.Key("e");
    w.BeginObject(true);
    w.EndObject();
    w.EndObject();
    w.EndArray();
    EXPECT_EQ(out, spaced ? "[\n  { \"a\": 1, \"b\": [{ \"c\": 2 }], \"e\": {} }\n]"
                          : "[\n  {\"a\": 1, \"b\": [{\"c\": 2}], \"e\": {}}\n]");
  }
}

TEST(JsonFieldTest, NamesThePathAndTheProblem) {
  const TEnglishMessages english;
  const QJsonDocument doc = QJsonDocument::fromJson(
      R"({"entries":[{"hubHeight":"high","cut":2.5,"lw":[1,2],"big":3e9}]})");
  // With an empty root path, messages start at "entries" rather than with a dot.
  const TJsonField root(doc.object(), "");
  const TJsonField entry = root.Member("entries").Elements().at(0);
  // Each read is held as a callable so that it throws inside the try block below, not while the
  // table is built.
  struct TCase {
    std::function<void()> Read;
    std::string Message;
  };
  const TCase cases[] = {
      {[&] { entry.Member("hubHeight").Number(); },
       "entries[0].hubHeight: expected a number, not a string"},
      {[&] { entry.Member("cut").Int32(); },
       "entries[0].cut: expected a whole number from -2147483648 to 2147483647, not 2.5"},
      {[&] { entry.Member("big").Int32(); },
       "entries[0].big: expected a whole number from -2147483648 to 2147483647, not 3000000000"},
      {[&] { entry.Member("lw").Numbers(25); }, "entries[0].lw: expected 25 values, not 2"},
      {[&] { entry.Member("hubHeight").Elements(); },
       "entries[0].hubHeight: expected an array, not a string"},
      {[&] { root.Member("entries").Member("x"); }, "entries: expected an object, not an array"},
  };
  for (const TCase& c : cases) {
    try {
      c.Read();
      ADD_FAILURE() << "no error for " << c.Message;
    } catch (const EJsonFieldError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }
  EXPECT_TRUE(entry.Member("absent").Missing());
  // Of the four members only "cut" is not in the list, and it is reported by its full path.
  EXPECT_EQ(entry.UnknownMembers({"hubHeight", "lw", "big"}),
            std::vector<std::string>{"entries[0].cut"});
}

}  // namespace
