/*
 * Turns hours per wind speed and a power curve into yearly energy. The hours come from a Weibull
 * distribution or from CSV text, and both fill the same kind of array, which AnnualEnergy weights
 * with the power. PlannedAnnualEnergy uses that sum twice to blend limited and unconstrained
 * operation.
 */
#include "catalogue/calc/annual_energy.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr double kKilowattHoursPerMegawattHour = 1000.0;

double WeibullDistribution(double Speed, double A, double K) {
  return Speed <= 0.0 ? 0.0 : 1.0 - std::exp(-std::pow(Speed / A, K));
}

}  // namespace

TSpeedHours WeibullHours(double A, double K) {
  TSpeedHours Hours;
  // Neighbouring bins share an edge, so the hours add up to 8760 * (F(last + 0.5) - F(first -
  // 0.5)), which is less than a full year.
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
    Hours[static_cast<size_t>(V - kMinWindSpeed)] =
        kHoursPerYear * (WeibullDistribution(V + 0.5, A, K) - WeibullDistribution(V - 0.5, A, K));
  return Hours;
}

double AnnualEnergy(const TSpeedPower& Power, const TSpeedHours& Hours) {
  double Sum = 0.0;
  for (size_t I = 0; I < Power.size(); ++I) Sum += Power[I] * Hours[I];
  return Sum / kKilowattHoursPerMegawattHour;
}

TAnnualEnergy PlannedAnnualEnergy(const TSpeedPower& Unconstrained, const TSpeedPower& Planned,
                                  const TSpeedHours& Hours, double Share) {
  TAnnualEnergy Year;
  Year.Unconstrained = AnnualEnergy(Unconstrained, Hours);
  // With a Share of 0.25, 9000 MWh unconstrained and 5000 MWh under limits, this gives 1250 + 6750
  // = 8000 MWh.
  Year.Planned = Share * AnnualEnergy(Planned, Hours) + (1.0 - Share) * Year.Unconstrained;
  return Year;
}

bool ReadSpeedHours(const std::string& Text, TSpeedHours& Hours, int& BadLine) {
  BadLine = 0;
  Hours.fill(0.0);
  std::array<bool, kWindSpeedCount> Seen{};
  size_t Start = 0;
  int Line = 0;
  int Rows = 0;
  while (Start < Text.size()) {
    size_t End = Text.find('\n', Start);
    if (End == std::string::npos) End = Text.size();
    std::string Row = Text.substr(Start, End - Start);
    Start = End + 1;
    ++Line;
    if (!Row.empty() && Row.back() == '\r') Row.pop_back();
    if (Row.empty()) continue;
    const size_t Comma = Row.find(',');
    int Speed = 0;
    double Value = 0.0;
    const char* RowEnd = Row.data() + Row.size();
    const auto First = std::from_chars(
        Row.data(), Row.data() + (Comma == std::string::npos ? Row.size() : Comma), Speed);
    const bool Number =
        First.ec == std::errc() && Comma != std::string::npos && First.ptr == Row.data() + Comma;
    // Line also counts blank lines, so a header is accepted only on the very first line of the
    // text.
    if (!Number && Line == 1) continue;  // a header
    const auto Second = Number ? std::from_chars(Row.data() + Comma + 1, RowEnd, Value)
                               : std::from_chars_result{RowEnd, std::errc::invalid_argument};
    // The negated range test also rejects NaN, which from_chars can parse, and the pointer test
    // rejects trailing characters.
    if (!Number || Second.ec != std::errc() || Second.ptr != RowEnd || Speed < kMinWindSpeed ||
        Speed > kMaxWindSpeed || !(Value >= 0.0 && Value <= kHoursPerYear) ||
        Seen[static_cast<size_t>(Speed - kMinWindSpeed)]) {
      BadLine = Line;
      return false;
    }
    Seen[static_cast<size_t>(Speed - kMinWindSpeed)] = true;
    Hours[static_cast<size_t>(Speed - kMinWindSpeed)] = Value;
    ++Rows;
  }
  // BadLine is still 0 here, which tells a table without rows from a malformed line.
  return Rows > 0;
}
