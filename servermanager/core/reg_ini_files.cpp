/*
 * Reads and writes settings in a pair of ini files, choosing the file for each call. ReadFrom and
 * WriteTo first ask FindKey for the stored spelling of a key, so a different letter case reaches
 * the same entry. Numbers and booleans travel as text: ReadBool relies on ReadInteger, which
 * parses what ReadString returns, and the typed writes end in the four-argument WriteString.
 * SetFiles must have run with a program file before any access, since the methods use both file
 * pointers without a check.
 */
#include "servermanager/core/reg_ini_files.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr char16_t kTrue[] = u"1";
constexpr char16_t kFalse[] = u"0";

// Covers ASCII and Latin-1 without regard to the locale: 0xC4 becomes 0xE4, while capitals of
// other scripts stay as they are and match only themselves. 0xD7 is left out because adding 0x20
// would turn it into the division sign.
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
  // Latin-1 capitals (except the multiplication sign).
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  return c;
}

// Negative, zero or positive like a comparison of the two keys without
// regard to letter case.
int CompareText(const std::u16string& a, const std::u16string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = FoldCase(a[i]);
    const char16_t y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With an equal beginning the shorter key sorts first, "Port" before "PortA".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool SameText(const std::u16string& a, const std::u16string& b) {
  return CompareText(a, b) == 0;
}

// Sorted without regard to case; keys that differ only in case appear once
// (the first one met).
std::vector<std::u16string> SortedKeys(std::vector<std::u16string> keys) {
  // The sort must be stable for the first spelling met to stay in front of its equals, and it must
  // come before std::unique, which only drops neighbours.
  std::stable_sort(keys.begin(), keys.end(), [](const std::u16string& a, const std::u16string& b) {
    return CompareText(a, b) < 0;
  });
  keys.erase(std::unique(keys.begin(), keys.end(), SameText), keys.end());
  return keys;
}

// The stored spelling of Ident in the section, if the key is there.
std::optional<std::u16string> FindKey(const TCustomIniFile& file, const std::u16string& Section,
                                      const std::u16string& Ident) {
  // The section's keys are fetched anew for each lookup. The list is a temporary of this loop, so
  // the match can be moved out of it.
  for (std::u16string& key : file.ReadSection(Section)) {
    if (SameText(key, Ident)) return std::move(key);
  }
  return std::nullopt;
}

std::u16string ReadFrom(const TCustomIniFile& file, const std::u16string& Section,
                        const std::u16string& Ident, const std::u16string& Default) {
  const std::optional<std::u16string> key = FindKey(file, Section, Ident);
  return key ? file.ReadString(Section, *key, Default) : Default;
}

void WriteTo(TCustomIniFile& file, const std::u16string& Section, const std::u16string& Ident,
             const std::u16string& Value) {
  const std::optional<std::u16string> key = FindKey(file, Section, Ident);
  // An existing key keeps its stored spelling; only a new one takes the caller's.
  file.WriteString(Section, key ? *key : Ident, Value);
  // Flushing belongs to the write, so an exception raised here also reaches the fallback in
  // WriteString.
  file.UpdateFile();
}

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}

// Gives -1 for a character that is no digit in this base, so "1F" fails as decimal.
int DigitValue(char16_t c, int base) {
  int v = -1;
  if (c >= u'0' && c <= u'9') v = c - u'0';
  if (base == 16 && c >= u'a' && c <= u'f') v = c - u'a' + 10;
  if (base == 16 && c >= u'A' && c <= u'F') v = c - u'A' + 10;
  return v;
}

std::u16string IntToText(int32_t Value) {
  const std::string digits = std::to_string(Value);
  // The digits and the minus sign are ASCII, so widening char by char is exact.
  return {digits.begin(), digits.end()};
}

}  // namespace

// Consumes blanks, a sign, a base prefix and digits in that order: "-$10" is -16, but "$-10"
// fails. Value is assigned only on success, so the caller's content survives a failure.
bool TryParseIniInteger(const std::u16string& Text, int32_t& Value) {
  size_t i = 0;
  size_t end = Text.size();
  while (i < end && IsBlank(Text[i])) ++i;
  while (end > i && IsBlank(Text[end - 1])) --end;
  bool negative = false;
  if (i < end && (Text[i] == u'-' || Text[i] == u'+')) negative = Text[i++] == u'-';
  int base = 10;
  if (i < end && Text[i] == u'$') {
    base = 16;
    ++i;
  } else if (i + 1 < end && Text[i] == u'0' && (Text[i + 1] == u'x' || Text[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  // Nothing is left after the sign or prefix, as with "-", "$" or "0x". A plain "0" has no prefix
  // and goes on as decimal.
  if (i == end) return false;
  // A hexadecimal value may use all 32 bits ("$FFFFFFFF" is -1).
  const int64_t limit = base == 16 ? std::numeric_limits<uint32_t>::max()
                                   : int64_t{std::numeric_limits<int32_t>::max()} + 1;
  // The decimal limit is one above the largest int32_t so that "-2147483648" gets through the
  // loop; the same digits without the minus are turned down by the range check at the end.
  int64_t magnitude = 0;
  for (; i < end; ++i) {
    const int d = DigitValue(Text[i], base);
    if (d < 0) return false;
    magnitude = magnitude * base + d;
    // Checking after every digit keeps magnitude small enough that the next multiplication can't
    // overflow 64 bits, however long the text is.
    if (magnitude > limit) return false;
  }
  int64_t v = negative ? -magnitude : magnitude;
  // Maps the upper half of the 32-bit range to negative numbers: "$80000000" is 2147483648, less
  // 4294967296 gives -2147483648. With an explicit minus the value is taken literally, so
  // "-$FFFFFFFF" is out of range.
  if (base == 16 && !negative && v > std::numeric_limits<int32_t>::max()) {
    v -= int64_t{1} << 32;
  }
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  Value = static_cast<int32_t>(v);
  return true;
}

// Members are destroyed in reverse order of declaration, which would release FProgIni first; the
// explicit resets turn that round.
TRegIniFiles::~TRegIniFiles() {
  // The per-user file first, then the program file.
  FOwnUserIni.reset();
  FProgIni.reset();
}

void TRegIniFiles::SetFiles(std::unique_ptr<TCustomIniFile> AUserIni,
                            std::unique_ptr<TCustomIniFile> AProgIni) {
  FProgIni = std::move(AProgIni);
  FOwnUserIni = std::move(AUserIni);
  // Set last, because it points into what the two owners now hold. In the shared case FOwnUserIni
  // stays null, so the file has a single owner. A second call destroys the earlier files, and
  // references from UserIni or ProgIni die with them.
  FUserIni = FOwnUserIni ? FOwnUserIni.get() : FProgIni.get();
}

bool TRegIniFiles::SectionExists(const std::u16string& Sectie, TWelkeIniFile Welke) const {
  switch (Welke) {
    case TWelkeIniFile::wifU:
      return FUserIni->SectionExists(Sectie);
    case TWelkeIniFile::wifP:
      return FProgIni->SectionExists(Sectie);
    case TWelkeIniFile::wifUP:
      return FUserIni->SectionExists(Sectie) || FProgIni->SectionExists(Sectie);
  }
  return false;
}

std::u16string TRegIniFiles::ReadString(const std::u16string& Sectie, const std::u16string& Ident,
                                        const std::u16string& Default, TWelkeIniFile Welke) const {
  switch (Welke) {
    case TWelkeIniFile::wifU:
      return ReadFrom(*FUserIni, Sectie, Ident, Default);
    case TWelkeIniFile::wifP:
      return ReadFrom(*FProgIni, Sectie, Ident, Default);
    case TWelkeIniFile::wifUP:
      // The per-user value wins when the user's section has the key.
      if (FindKey(*FUserIni, Sectie, Ident)) return ReadFrom(*FUserIni, Sectie, Ident, Default);
      // Reached only when the user's section doesn't list the key. A listed key counts even if its
      // value is empty, and then hides the program's value.
      return ReadFrom(*FProgIni, Sectie, Ident, Default);
  }
  return Default;
}

int32_t TRegIniFiles::ReadInteger(const std::u16string& Sectie, const std::u16string& Ident,
                                  int32_t Default, TWelkeIniFile Welke) const {
  // The empty default makes a missing key fail to parse just as a malformed value does, so both
  // end in Default. With wifUP a malformed per-user value therefore gives Default and not the
  // program file's number.
  const std::u16string text = ReadString(Sectie, Ident, std::u16string(), Welke);
  int32_t value = Default;
  return TryParseIniInteger(text, value) ? value : Default;
}

bool TRegIniFiles::ReadBool(const std::u16string& Sectie, const std::u16string& Ident, bool Default,
                            TWelkeIniFile Welke) const {
  // Text such as "true" is no integer and gives Default, while "-1" reads as true.
  return ReadInteger(Sectie, Ident, Default ? 1 : 0, Welke) != 0;
}

std::vector<std::u16string> TRegIniFiles::ReadSection(const std::u16string& Sectie,
                                                      TWelkeIniFile Welke) const {
  switch (Welke) {
    case TWelkeIniFile::wifU:
      return SortedKeys(FUserIni->ReadSection(Sectie));
    case TWelkeIniFile::wifP:
      return SortedKeys(FProgIni->ReadSection(Sectie));
    case TWelkeIniFile::wifUP: {
      std::vector<std::u16string> keys = FUserIni->ReadSection(Sectie);
      // A shared file would only deliver the same keys twice. With two files the per-user keys
      // come first, so their spelling is the one SortedKeys keeps.
      if (!SameFile()) {
        std::vector<std::u16string> prog = FProgIni->ReadSection(Sectie);
        keys.insert(keys.end(), prog.begin(), prog.end());
      }
      return SortedKeys(std::move(keys));
    }
  }
  return {};
}

void TRegIniFiles::WriteString(const std::u16string& Sectie, const std::u16string& Ident,
                               TWelkeIniFile Welke, const std::u16string& Waarde) {
  switch (Welke) {
    case TWelkeIniFile::wifU:
      WriteTo(*FUserIni, Sectie, Ident, Waarde);
      return;
    case TWelkeIniFile::wifP:
      WriteTo(*FProgIni, Sectie, Ident, Waarde);
      return;
    case TWelkeIniFile::wifUP:
      // Only exceptions derived from std::exception lead to the program file. An error of the
      // second write leaves this method, and with a shared file that write goes to the same file
      // again.
      try {
        WriteTo(*FUserIni, Sectie, Ident, Waarde);
      } catch (const std::exception&) {
        // The per-user file could not take it: keep the value for everyone.
        WriteTo(*FProgIni, Sectie, Ident, Waarde);
      }
      return;
  }
}

void TRegIniFiles::WriteInteger(const std::u16string& Sectie, const std::u16string& Ident,
                                TWelkeIniFile Welke, int32_t Waarde) {
  // The text is always decimal: a value read from "$FFFFFFFF" is written back as "-1".
  WriteString(Sectie, Ident, Welke, IntToText(Waarde));
}

void TRegIniFiles::WriteBool(const std::u16string& Sectie, const std::u16string& Ident,
                             TWelkeIniFile Welke, bool Waarde) {
  // Digits are needed here because ReadBool parses an integer.
  WriteString(Sectie, Ident, Welke, Waarde ? kTrue : kFalse);
}

void TRegIniFiles::WriteString(const std::u16string& Sectie, const std::u16string& Ident,
                               const std::u16string& Waarde) {
  WriteString(Sectie, Ident, TWelkeIniFile::wifUP, Waarde);
}

void TRegIniFiles::WriteInteger(const std::u16string& Sectie, const std::u16string& Ident,
                                int32_t Waarde) {
  WriteInteger(Sectie, Ident, TWelkeIniFile::wifUP, Waarde);
}

void TRegIniFiles::WriteBool(const std::u16string& Sectie, const std::u16string& Ident,
                             bool Waarde) {
  // Passes through the four-argument WriteString in the end, so booleans get the fallback to the
  // program file too.
  WriteBool(Sectie, Ident, TWelkeIniFile::wifUP, Waarde);
}
