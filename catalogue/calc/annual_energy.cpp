#include "catalogue/calc/annual_energy.h"

#include <cmath>

namespace {

constexpr double kKilowattHoursPerMegawattHour = 1000.0;

double WeibullDistribution(double Speed, double A, double K) {
  return Speed <= 0.0 ? 0.0 : 1.0 - std::exp(-std::pow(Speed / A, K));
}

}  // namespace

TSpeedHours WeibullHours(double A, double K) {
  TSpeedHours Hours;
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
  Year.Planned = Share * AnnualEnergy(Planned, Hours) + (1.0 - Share) * Year.Unconstrained;
  return Year;
}
