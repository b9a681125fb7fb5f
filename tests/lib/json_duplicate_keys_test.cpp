/*
 * Runs FindDuplicateKey on a table of JSON texts and compares the first repeated name and its path
 * with the row's expectation. Each TDuplicateCase becomes a test of its own, and the one TEST_P
 * body branches on whether the row expects a key. A last test checks how DuplicateKeyMessage words
 * a finding.
 */
#include "lib/json_duplicate_keys.h"

#include <gtest/gtest.h>

namespace {

struct TDuplicateCase {
  const char* Label;
  std::string Json;
  const char* Key;  // nullptr: no duplicate
  // nullptr leaves the path unchecked, as in the row with 100000 nested arrays.
  const char* Path;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TDuplicateCase.
void PrintTo(const TDuplicateCase& Case, std::ostream* Out) {
  *Out << Case.Label;
}

class FindDuplicateKeyTest : public testing::TestWithParam<TDuplicateCase> {};

TEST_P(FindDuplicateKeyTest, FindsTheFirstRepeatedNameWithItsPath) {
  const TDuplicateCase& c = GetParam();
  const std::optional<TDuplicateKey> found = FindDuplicateKey(c.Json);
  if (c.Key == nullptr) {
    // The streamed text is evaluated only on failure, when found holds a value.
    EXPECT_FALSE(found) << found->Path;
    return;
  }
  // ASSERT ends the test here, before an empty optional would be dereferenced.
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Key, c.Key);
  if (c.Path != nullptr) {
    EXPECT_EQ(found->Path, c.Path);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindDuplicateKeyTest,
    testing::Values(
        TDuplicateCase{"none", R"({"a": 1, "b": {"a": 2}, "c": [{"a": 1}, {"a": 2}]})", nullptr,
                       ""},
        TDuplicateCase{"top level", R"({"entries": [1], "name": "x", "entries": []})", "entries",
                       "entries"},
        TDuplicateCase{"in an array element",
                       R"({"entries": [{"name": "a"}, {"name": "b", "kind": 1, "name": "c"}]})",
                       "name", "entries[1].name"},
        TDuplicateCase{"nested arrays", R"({"a": [[], [0, {"x": {"y": 1, "y": 2}}]]})", "y",
                       "a[1][1].x.y"},
        TDuplicateCase{"same text as a value", R"({"a": "b", "b": "a"})", nullptr, ""},
        TDuplicateCase{"names in strings", R"({"a": "\"a\": 1", "k": "{\"a\":2}"})", nullptr, ""},
        TDuplicateCase{"escaped spelling", R"({"name": 1, "n\u0061me": 2})", "name", "name"},
        TDuplicateCase{"pair and lone surrogate", R"({"\ud83d\ude00": 1, "\ud83d": 2, "😀": 3})",
                       "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        TDuplicateCase{"lone surrogates differ", R"({"\ud800": 1, "\udc00": 2})", nullptr, ""},
        TDuplicateCase{"broken text", R"({"a": 1, "a)", nullptr, ""},
        TDuplicateCase{"stray closers", "}]}]{\"a\":1,\"a\":2}", nullptr, ""},
        TDuplicateCase{"deep",
                       std::string(100000, '[') + R"({"a":1,"a":1})" + std::string(100000, ']'),
                       "a", nullptr}));

TEST(FindDuplicateKeyTest, NamesTheKeyAndItsPathInTheMessage) {
  const std::string message = DuplicateKeyMessage({"name", "entries[1].name"});
  // With start 0, rfind can match only at the beginning, which makes this a prefix test.
  EXPECT_EQ(message.rfind("entries[1].name: ", 0), 0u) << message;
  EXPECT_NE(message.find("\"name\""), std::string::npos) << message;
}

}  // namespace
