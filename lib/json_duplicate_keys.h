#pragma once

#include <optional>
#include <string>
#include <string_view>

// JSON readers keep the last of two members of the same name without a word
// (a second "entries": [] would empty a catalogue). The file readers look for
// such names first, in the text itself, and refuse the file.

// A member name that stands twice in one object.
struct TDuplicateKey {
  std::string Key;   // the name, escapes decoded (UTF-8)
  std::string Path;  // where its second occurrence stands: "entries[2].name"
};

// The first member name of Json (UTF-8) that repeats in its object, if any.
// The text is walked with a stack of its own, never by recursion, so any
// depth is safe (readers refuse deep documents for their depth). Text that
// is not JSON ends the search without a finding; the JSON parser says what
// is wrong with it.
std::optional<TDuplicateKey> FindDuplicateKey(std::string_view Json);

// "PATH: 成员名称重复 (KEY)" in the interface language.
std::string DuplicateKeyMessage(const TDuplicateKey& Duplicate);
