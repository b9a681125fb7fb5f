/*
 * Turns the text of the system's description files into numbers and UTF-16 names. Two lookups
 * carry the work, ColonValue for "key : value" lines and OsReleaseValue for "KEY=value" lines;
 * both walk the text through ForEachLine and stop at the first match. The parsers choose the keys,
 * convert what was found and fall back to a neutral result when nothing fits. ColonValue hands out
 * views into the caller's text, so that text must outlive them.
 */
#include "servermanager/core/machine_info_text.h"

#include <charconv>
#include <optional>

#include "lib/text.h"

namespace {

constexpr char16_t kUnknownProcessor[] = u"<Unknown>";
constexpr char16_t kCSDSeparator[] = u"  -  ";
constexpr int64_t kKiBPerMiB = 1024;
constexpr double kKHzPerMHz = 1000.0;

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Calls Visit(line) for each line until it returns true.
template <typename F>
void ForEachLine(std::string_view text, F Visit) {
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    if (Visit(line)) return;
    // A last line without '\n' ends the walk here. Going on would compute npos + 1, which wraps to
    // 0, and the loop would visit the same line forever.
    if (eol == std::string_view::npos) return;
    text.remove_prefix(eol + 1);
  }
}

// The value of the first "key : value" line whose key is Key.
std::optional<std::string_view> ColonValue(std::string_view text, std::string_view Key) {
  std::optional<std::string_view> found;
  ForEachLine(text, [&](std::string_view line) {
    const size_t colon = line.find(':');
    // The first colon splits the line, so a value may contain colons itself. Trimming the key lets
    // "model name\t: X" match "model name"; letter case must agree.
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != Key) return false;
    found = Trim(line.substr(colon + 1));
    return true;
  });
  return found;
}

std::optional<double> LeadingNumber(std::string_view s) {
  s = Trim(s);
  double value = 0;
  // from_chars ignores the locale and stops at the first character that does not belong to the
  // number, so trailing text does no harm.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end == s.data()) return std::nullopt;
  return value;
}

// A shell-style value of os-release: quotes removed, backslash escapes
// resolved.
std::string Unquote(std::string_view v) {
  v = Trim(v);
  // The size check keeps a lone quote character from serving as both the opening and the closing
  // one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (v[i] == '\\' && i + 1 < v.size()) ++i;
    out += v[i];
  }
  return out;
}

std::optional<std::string> OsReleaseValue(std::string_view text, std::string_view Key) {
  std::optional<std::string> found;
  ForEachLine(text, [&](std::string_view line) {
    line = Trim(line);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || line.substr(0, eq) != Key) return false;
    found = Unquote(line.substr(eq + 1));
    return true;
  });
  return found;
}

}  // namespace

double ParseCpuInfoMHz(std::string_view CpuInfo) {
  const std::optional<std::string_view> v = ColonValue(CpuInfo, "cpu MHz");
  const std::optional<double> mhz = v ? LeadingNumber(*v) : std::nullopt;
  // The comparison also turns a negative value or NaN into 0.
  return mhz && *mhz > 0 ? *mhz : 0.0;
}

std::u16string ParseCpuInfoModelName(std::string_view CpuInfo) {
  for (std::string_view key : {"model name", "Processor", "Hardware"}) {
    const std::optional<std::string_view> v = ColonValue(CpuInfo, key);
    // A key that is present but empty does not end the search; the next one is tried.
    if (v && !v->empty()) return FromUtf8(*v);
  }
  return kUnknownProcessor;
}

double ParseKiloHertzText(std::string_view Text) {
  const std::optional<double> khz = LeadingNumber(Text);
  return khz && *khz > 0 ? *khz / kKHzPerMHz : 0.0;
}

std::u16string ParseOsReleaseName(std::string_view OsRelease) {
  if (auto pretty = OsReleaseValue(OsRelease, "PRETTY_NAME"); pretty && !pretty->empty()) {
    return FromUtf8(*pretty);
  }
  std::string name = OsReleaseValue(OsRelease, "NAME").value_or(std::string());
  const std::string version = OsReleaseValue(OsRelease, "VERSION").value_or(std::string());
  if (!name.empty() && !version.empty()) name += ' ';
  return FromUtf8(name + version);
}

int64_t ParseMemInfoMiB(std::string_view MemInfo, std::string_view Key) {
  const std::optional<std::string_view> v = ColonValue(MemInfo, Key);
  if (!v) return 0;
  int64_t kib = 0;
  // Parsing stops at the blank before the unit: "2047 kB" gives 2047, and the division below drops
  // the remainder, leaving 1.
  const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), kib);
  if (ec != std::errc() || end == v->data() || kib < 0) return 0;
  return kib / kKiBPerMiB;
}

std::u16string FormatOSVersion(const std::u16string& ProductName,
                               const std::u16string& CSDVersion) {
  if (CSDVersion.empty()) return ProductName;
  return ProductName + kCSDSeparator + CSDVersion;
}
