/*
 * Converts between numbers and the text of fields and cells, for integer and real ranges alike.
 * The parsers refuse anything but a complete number and write their result only on success, so
 * callers may preset a fallback. The range methods pass through shared templates that handle the
 * empty text and empty value before any parsing or formatting. Fixed formatting rounds on decimal
 * digits rather than on the binary value, and RoundToDecimals reads that text back so that number
 * and display agree.
 */
#include "controls/number_text.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Values from this size on have more integer digits than significant digits
// are kept; they are written by printf, which is exact enough there.
constexpr double kLargestRoundedValue = 1e15;

// Group separators are refused on reading, so where the comma groups digits "1,234" is an error
// and not 1234.
QLocale NumberLocale() {
  QLocale Locale;
  Locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
  return Locale;
}

bool ContainsBlank(const QString& Text) {
  for (const QChar Ch : Text) {
    if (Ch.isSpace()) return true;
  }
  return false;
}

// The text rules both ranges share; TRange says how its numbers are read
// and written.
template <class TRange>
bool IsValidText(const TRange& Range, const QString& Value) {
  // Tested before parsing because an empty text such as "--" is no number.
  if (Value == Range.EmptyString || Value.isEmpty()) return Range.IsValidEmpty();
  typename TRange::TNumber Number{};
  if (!TRange::Parse(Value, &Number)) return false;
  // A typed number equal to the empty value counts as empty: with -200 as that value, "-200" is
  // judged by IsValidEmpty and not by the limits.
  return Number == Range.EmptyValue ? Range.IsValidEmpty() : Range.InRange(Number);
}

// Text that is no number gives 0, and the limits are not checked here.
template <class TRange>
typename TRange::TNumber NumberOfText(const TRange& Range, const QString& Value) {
  if (Value == Range.EmptyString || Value.isEmpty()) return Range.EmptyValue;
  typename TRange::TNumber Number{};
  return TRange::Parse(Value, &Number) ? Number : typename TRange::TNumber{};
}

template <class TRange>
QString TextOfNumber(const TRange& Range, typename TRange::TNumber Value) {
  if (Value == Range.EmptyValue || !Range.InRange(Value)) return Range.EmptyString;
  return Range.Format(Value);
}

}  // namespace

bool ParseInteger(const QString& Text, int32_t* Value) {
  int Pos = 0;
  bool Negative = false;
  if (Pos < Text.size() && (Text[Pos] == u'-' || Text[Pos] == u'+')) {
    Negative = Text[Pos] == u'-';
    ++Pos;
  }
  // Refuses an empty text and a lone sign, which is why AcceptsKey allows "-" separately.
  if (Pos == Text.size()) return false;
  int64_t Result = 0;
  for (; Pos < Text.size(); ++Pos) {
    const char16_t Ch = Text[Pos].unicode();
    if (Ch < u'0' || Ch > u'9') return false;
    Result = Result * 10 + (Ch - u'0');
    // Checked at each digit, so the 64-bit sum cannot overflow. The extra 1 lets 2147483648
    // through for the sake of "-2147483648"; without the minus it is refused after the loop.
    if (Result > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (Negative) Result = -Result;
  if (Result > std::numeric_limits<int32_t>::max() ||
      Result < std::numeric_limits<int32_t>::min()) {
    return false;
  }
  *Value = static_cast<int32_t>(Result);
  return true;
}

bool ParseDouble(const QString& Text, double* Value) {
  if (Text.isEmpty() || ContainsBlank(Text)) return false;
  bool Ok = false;
  const double Result = NumberLocale().toDouble(Text, &Ok);
  if (!Ok || !std::isfinite(Result)) return false;
  *Value = Result;
  return true;
}

QChar DecimalSeparator() {
  const QString Point = QLocale().decimalPoint();
  return Point.isEmpty() ? QChar(u'.') : Point[0];
}

// Rounds half away from zero on the significant digits: 2.675 with 2 decimals gives 2.68, where
// printf gives 2.67 because the stored binary value lies slightly below.
QString FormatFixed(double Value, int Decimals) {
  if (Decimals < 0) Decimals = 0;
  if (!std::isfinite(Value) || std::fabs(Value) >= kLargestRoundedValue) {
    QString Text = QString::asprintf("%.*f", Decimals, Value);
    return Text.replace(u'.', DecimalSeparator());
  }
  // d.dddddddddddddde+XX: the 15 significant digits and the exponent.
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.*e", kSignificantDigits - 1, std::fabs(Value));
  std::string Digits;
  const char* P = Buffer;
  for (; *P && *P != 'e'; ++P) {
    if (*P != '.') Digits += *P;
  }
  int Exponent = std::atoi(P + 1);
  // Digits[0] stands for 10^Exponent; keep the digits down to 10^-Decimals.
  int Keep = Exponent + 1 + Decimals;
  // The value is too small to reach even the rounding digit: 0.004 with 1 decimal has Exponent -3
  // and Keep -1, and becomes 0.0.
  if (Keep < 0) {
    // A fill, not a copy from a literal: GCC 12 at -O3 sees an impossible
    // overlap in the copy (-Wrestrict) after the appends above.
    Digits.assign(1, '0');
    Exponent = 0;
    Keep = 1 + Decimals;
  } else if (Keep < static_cast<int>(Digits.size())) {
    const bool RoundUp = Digits[Keep] >= '5';
    Digits.resize(Keep);
    if (RoundUp) {
      int I = Keep - 1;
      for (; I >= 0 && Digits[I] == '9'; --I) Digits[I] = '0';
      if (I >= 0) {
        ++Digits[I];
      } else {
        // The carry ran past the first digit: 9.96 with 1 decimal goes from "99" to "00" to "100"
        // and gives 10.0. With Keep 0 no digit is left, and 0.05 becomes 0.1 here.
        Digits.insert(Digits.begin(), '1');
        ++Exponent;
        ++Keep;
      }
    }
  }
  Digits.resize(Keep, '0');
  // Put the digits in place: IntegerDigits before the separator.
  const int IntegerDigits = Exponent + 1;
  std::string Integer, Fraction;
  // Below 1 the zeros after the separator are not in Digits: 0.05 with 2 decimals has
  // IntegerDigits -1, so one zero goes before the "5".
  if (IntegerDigits <= 0) {
    Integer = "0";
    Fraction = std::string(-IntegerDigits, '0') + Digits;
  } else {
    Integer = Digits.substr(0, IntegerDigits);
    Fraction = Digits.substr(IntegerDigits);
  }
  Fraction.resize(Decimals, '0');
  const bool AllZero = Integer.find_first_not_of('0') == std::string::npos &&
                       Fraction.find_first_not_of('0') == std::string::npos;
  QString Text;
  // A negative value that rounds to zero loses its sign: -0.004 with 2 decimals gives 0.00.
  if (Value < 0 && !AllZero) Text += u'-';
  Text += QString::fromLatin1(Integer);
  if (Decimals > 0) {
    Text += DecimalSeparator();
    Text += QString::fromLatin1(Fraction);
  }
  return Text;
}

double RoundToDecimals(double Value, int Decimals) {
  // Stays the result when the text cannot be read back, as for infinity.
  double Result = Value;
  ParseDouble(FormatFixed(Value, Decimals), &Result);
  return Result;
}

QString FormatGeneral(double Value) {
  QString Text = QString::number(Value, 'g', kSignificantDigits);
  return Text.replace(u'.', DecimalSeparator());
}

int32_t TIntegerRange::SmallestAccepted() const {
  // The comparison keeps MinValue + 1 from overflowing at the largest integer.
  return MinExclusive && MinValue < std::numeric_limits<int32_t>::max() ? MinValue + 1 : MinValue;
}

bool TIntegerRange::IsValid(const QString& Value) const {
  return IsValidText(*this, Value);
}

int32_t TIntegerRange::StringToInteger(const QString& Value) const {
  return NumberOfText(*this, Value);
}

QString TIntegerRange::IntegerToString(int32_t Value) const {
  return TextOfNumber(*this, Value);
}

double TDoubleRange::SmallestAccepted() const {
  if (!MinExclusive) return MinValue;
  // One step of the last decimal, rounded to remove binary noise: 0.2 with 1 decimal gives 0.3 and
  // not 0.30000000000000004.
  return RoundToDecimals(MinValue + std::pow(10.0, -NumberOfDecimals), NumberOfDecimals);
}

bool TDoubleRange::IsValid(const QString& Value) const {
  return IsValidText(*this, Value);
}

double TDoubleRange::StringToDouble(const QString& Value) const {
  return NumberOfText(*this, Value);
}

// A value outside the range becomes EmptyString, so StringToDouble then returns EmptyValue and not
// the original number.
QString TDoubleRange::DoubleToString(double Value) const {
  return TextOfNumber(*this, Value);
}
