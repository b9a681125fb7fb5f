#pragma once

#include <QString>
#include <cmath>
#include <cstdint>

// Text rules of the number fields and number cells: how a text is read as a
// number, how a number is written, and the ranges with an empty value.
// Numbers are read and written with the decimal separator of the current
// locale (QLocale()), never with a group separator.

// Two doubles closer than this count as equal at a range limit or when
// multi-edit values are compared; it absorbs the error of reading back a
// rounded decimal text.
constexpr double kDoubleTolerance = 1e-10;

// Significant digits kept when a double is written as fixed-point text.
constexpr int kSignificantDigits = 15;

// Horizontal alignment of a number field or number cell.
enum TAlignment { taLeftJustify, taRightJustify };

// An optional sign and decimal digits, within the 32-bit range; no blanks.
bool ParseInteger(const QString& Text, int32_t* Value);
// A finite float in the locale's format (exponent allowed); no blanks, no
// group separators, no "nan" or "inf".
bool ParseDouble(const QString& Text, double* Value);
// Fixed-point text with Decimals decimals: the value is first cut to 15
// significant digits, then rounded half away from zero, so that 2.345 gives
// "2.35" as the user who typed it expects.
QString FormatFixed(double Value, int Decimals);
// The value of FormatFixed(Value, Decimals) read back.
double RoundToDecimals(double Value, int Decimals);
// Shortest general text with up to 15 significant digits (free grid cells).
QString FormatGeneral(double Value);
// The locale's decimal separator.
QChar DecimalSeparator();

// Range of an integer field or cell. EmptyValue stands for "no value"; it is
// valid whatever the range and is written as EmptyString.
//
// Two settings serve values the edited object cannot take although they lie
// at the edge of the range it offers (a roughness of 0): with MinExclusive
// MinValue itself is refused and the smallest value accepted is one step
// above it; with EmptyAlwaysValid off the empty value (and the empty text,
// which reads as it) is checked against the range like any other value.
struct TIntegerRange {
  using TNumber = int32_t;

  int32_t MinValue = 0;
  int32_t MaxValue = 0;
  int32_t EmptyValue = 0;
  QString EmptyString;
  bool MinExclusive = false;
  bool EmptyAlwaysValid = true;

  bool AboveMinimum(int32_t Value) const {
    return MinExclusive ? Value > MinValue : Value >= MinValue;
  }
  bool BelowMaximum(int32_t Value) const { return Value <= MaxValue; }
  bool InRange(int32_t Value) const { return AboveMinimum(Value) && BelowMaximum(Value); }
  // The smallest value the range accepts (one above MinValue when exclusive).
  int32_t SmallestAccepted() const;
  // EmptyString, the empty text, or an integer that is EmptyValue or in range.
  bool IsValid(const QString& Value) const;
  // EmptyString and the empty text give EmptyValue; other text is parsed,
  // with 0 for text that is no integer.
  int32_t StringToInteger(const QString& Value) const;
  // EmptyValue and values outside the range give EmptyString.
  QString IntegerToString(int32_t Value) const;
  QString ReformatString(const QString& Value) const {
    return IntegerToString(StringToInteger(Value));
  }

  // The number rules a number field applies through its range.
  static bool Parse(const QString& Text, int32_t* Value) { return ParseInteger(Text, Value); }
  static bool Same(int32_t A, int32_t B) { return A == B; }
  QString ToString(int32_t Value) const { return IntegerToString(Value); }
  QString Format(int32_t Value) const { return QString::number(Value); }
  int32_t Rounded(int32_t Value) const { return Value; }

  // Whether the empty value (and the empty text) is valid.
  bool IsValidEmpty() const { return EmptyAlwaysValid || InRange(EmptyValue); }
};

// Range of a double field or cell; the limits have the tolerance
// kDoubleTolerance. MinExclusive and EmptyAlwaysValid as for TIntegerRange;
// the step above an exclusive minimum is one unit of the last decimal.
struct TDoubleRange {
  using TNumber = double;

  double MinValue = 0;
  double MaxValue = 0;
  double EmptyValue = 0;
  QString EmptyString;
  int NumberOfDecimals = 2;
  bool MinExclusive = false;
  bool EmptyAlwaysValid = true;

  bool AboveMinimum(double Value) const {
    return MinExclusive ? Value > MinValue + kDoubleTolerance
                        : Value >= MinValue - kDoubleTolerance;
  }
  bool BelowMaximum(double Value) const { return Value <= MaxValue + kDoubleTolerance; }
  bool InRange(double Value) const { return AboveMinimum(Value) && BelowMaximum(Value); }
  // The smallest value the range accepts with its decimals: MinValue, or
  // one unit of the last decimal above it when exclusive.
  double SmallestAccepted() const;
  bool IsValid(const QString& Value) const;
  // EmptyString and the empty text give EmptyValue; other text is parsed,
  // with 0 for text that is no number.
  double StringToDouble(const QString& Value) const;
  // EmptyValue and values outside the range give EmptyString; others are
  // fixed-point with NumberOfDecimals decimals.
  QString DoubleToString(double Value) const;
  QString ReformatString(const QString& Value) const {
    return DoubleToString(StringToDouble(Value));
  }

  // The number rules a number field applies through its range: values are
  // written and counted with NumberOfDecimals decimals.
  static bool Parse(const QString& Text, double* Value) { return ParseDouble(Text, Value); }
  static bool Same(double A, double B) { return std::fabs(A - B) <= kDoubleTolerance; }
  QString ToString(double Value) const { return DoubleToString(Value); }
  QString Format(double Value) const { return FormatFixed(Value, NumberOfDecimals); }
  double Rounded(double Value) const { return RoundToDecimals(Value, NumberOfDecimals); }

  // Whether the empty value (and the empty text) is valid.
  bool IsValidEmpty() const { return EmptyAlwaysValid || InRange(EmptyValue); }
};
