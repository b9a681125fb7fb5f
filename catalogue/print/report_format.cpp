/*
 * Turns numbers and dates into the UTF-16 texts of a report. Levels share one number formatter,
 * taken as they are or first rounded to two decimals, and a missing value becomes two dashes.
 * Dates are split into parts that fill a translated pattern, whose numbered marks let a language
 * reorder the parts or leave some out.
 */
#include "catalogue/print/report_format.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "catalogue/model/model_constants.h"
#include "lib/text.h"
#include "lib/translation.h"

namespace {

constexpr int kSignificantDigits = 15;
constexpr double kMillisecondsPerDay = 86400000.0;

// Kept untranslated and indexed by month - 1; FooterDateText translates the chosen name at each
// call.
const char* const kMonthNames[12] = {
    TRANSLATE_NOOP("ReportFormat", "一月"),   TRANSLATE_NOOP("ReportFormat", "二月"),
    TRANSLATE_NOOP("ReportFormat", "三月"),   TRANSLATE_NOOP("ReportFormat", "四月"),
    TRANSLATE_NOOP("ReportFormat", "五月"),   TRANSLATE_NOOP("ReportFormat", "六月"),
    TRANSLATE_NOOP("ReportFormat", "七月"),   TRANSLATE_NOOP("ReportFormat", "八月"),
    TRANSLATE_NOOP("ReportFormat", "九月"),   TRANSLATE_NOOP("ReportFormat", "十月"),
    TRANSLATE_NOOP("ReportFormat", "十一月"), TRANSLATE_NOOP("ReportFormat", "十二月")};

// Pattern with "%1", "%2", ... replaced by Values in turn (a translated
// pattern puts them in its language's order).
std::u16string FillPattern(std::string Pattern, std::initializer_list<std::string> Values) {
  // Only the first occurrence of each mark is replaced, and a value whose mark is absent is
  // dropped. The search also covers text already filled in, so a value must not contain a later
  // mark. Patterns need to stay below ten marks, as "%1" also matches the start of "%10".
  int number = 1;
  for (const std::string& value : Values) {
    const std::string mark = "%" + std::to_string(number++);
    const std::size_t at = Pattern.find(mark);
    if (at != std::string::npos) Pattern.replace(at, mark.size(), value);
  }
  return FromUtf8(Pattern);
}

}  // namespace

std::u16string FloatToReportText(double AValue) {
  if (std::isnan(AValue)) return u"NAN";
  if (std::isinf(AValue)) return AValue > 0 ? u"INF" : u"-INF";
  char buffer[64];
  // Fifteen digits hide binary noise, so 0.1 + 0.2 prints as 0.3, and G drops trailing zeros.
  std::snprintf(buffer, sizeof buffer, "%.*G", kSignificantDigits, AValue);
  std::string text = buffer;
  // "1E-05" -> "1E-5", "1E+20" -> "1E20".
  const std::size_t e = text.find('E');
  if (e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    std::string sign;
    // The sign is split off first so that the loop below meets the leading zeros; it leaves at
    // least one digit.
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
      if (exponent[0] == '-') sign = "-";
      exponent.erase(0, 1);
    }
    while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
    text = mantissa + "E" + sign + exponent;
  }
  // Rounding -0.004 to two decimals gives negative zero, which would print with its sign.
  if (text == "-0") text = "0";
  return FromUtf8(text);
}

// Ties go to the even hundredth: 0.125 becomes 12.5, then 12, then 0.12, while 0.375 becomes 0.38.
double RoundTo001(double AValue) {
  // nearbyint follows the rounding mode, which is to-nearest-even unless
  // someone changed it; make sure of it for this call.
  const int mode = std::fegetround();
  if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const double result = std::nearbyint(AValue * 100.0) / 100.0;
  if (mode != FE_TONEAREST) std::fesetround(mode);
  return result;
}

std::u16string RoundedLevelText(double AValue) {
  // Compared exactly and before rounding, so a level merely close to the marker still prints as a
  // number.
  if (AValue == kNoValue) return u"--";
  return FloatToReportText(RoundTo001(AValue));
}

std::u16string LevelText(double AValue) {
  if (AValue == kNoValue) return u"--";
  return FloatToReportText(AValue);
}

std::u16string ShortDateText(TDateTime AValue) {
  const TDateParts parts = DecodeDate(AValue);
  // %1 year, %2 month, %3 day.
  return FillPattern(
      Translate("ReportFormat", "%1/%2/%3"),
      {std::to_string(parts.Year), std::to_string(parts.Month), std::to_string(parts.Day)});
}

std::u16string FooterDateText(TDateTime AValue) {
  const TDateParts parts = DecodeDate(AValue);
  // The part after the whole day is the time: 0.75 gives 64800000 ms, or 18:00. A value that is
  // not finite counts as midnight.
  const double fraction = std::isfinite(AValue) ? AValue - std::floor(AValue) : 0.0;
  auto ms = static_cast<long long>(std::llround(fraction * kMillisecondsPerDay));
  // A fraction of 0.999999999 rounds up to a full day; the cap makes it 23:59 instead of 24:00.
  if (ms >= static_cast<long long>(kMillisecondsPerDay))
    ms = static_cast<long long>(kMillisecondsPerDay) - 1;
  const int hours = static_cast<int>(ms / 3600000);
  const int minutes = static_cast<int>(ms / 60000 % 60);
  // A month outside 1 to 12 falls back to 1, which keeps the index into kMonthNames in bounds.
  const int month = parts.Month >= 1 && parts.Month <= 12 ? parts.Month : 1;
  // %1 day, %2 month name, %3 year, %4 time, %5 month number: the order and
  // the parts used are the language's (Chinese numbers the month, English names it).
  return FillPattern(Translate("ReportFormat", "%3年%5月%1日 %4"),
                     {std::to_string(parts.Day), Translate("ReportFormat", kMonthNames[month - 1]),
                      Format("%04d", parts.Year), Format("%02d:%02d", hours, minutes),
                      std::to_string(month)});
}

TPrintFont ArialFont(double ASize) {
  TPrintFont font;
  font.Name = u"Arial";
  font.Size = ASize;
  return font;
}

std::u16string IntText(int AValue) {
  return FromUtf8(std::to_string(AValue));
}
