#pragma once

#include <array>
#include <string>

#include "catalogue/model/model_constants.h"

// The energy a farm produces in a year from its power per whole wind speed:
// each speed v stands for the bin [v - 1/2, v + 1/2) m/s.

inline constexpr double kHoursPerYear = 8760.0;

// Hours per year in each speed's bin, element v - 1 for speed v.
using TSpeedHours = std::array<double, kWindSpeedCount>;
// Power per speed, kW, element v - 1 for speed v.
using TSpeedPower = std::array<double, kWindSpeedCount>;

// The hours of each bin under the Weibull distribution of scale A (m/s) and
// shape K at the reference height: 8760 h x (F(v + 1/2) - F(v - 1/2)) with
// F(x) = 1 - exp(-(x / A)^K). A and K must be above 0.
TSpeedHours WeibullHours(double A, double K);

// Sum over the speeds of Power (kW) x Hours, MWh.
double AnnualEnergy(const TSpeedPower& Power, const TSpeedHours& Hours);

// The year of a planned farm against the unconstrained one, MWh. The limits
// hold for Share (0..1) of the year (a night limit for the night hours); the
// rest of the year the farm runs unconstrained.
struct TAnnualEnergy {
  double Unconstrained = 0.0;
  double Planned = 0.0;
  double Loss() const { return Unconstrained - Planned; }
  // Loss in % of the unconstrained energy; 0 when that is 0.
  double LossPercent() const { return Unconstrained > 0.0 ? 100.0 * Loss() / Unconstrained : 0.0; }
};
TAnnualEnergy PlannedAnnualEnergy(const TSpeedPower& Unconstrained, const TSpeedPower& Planned,
                                  const TSpeedHours& Hours, double Share = 1.0);

// The hours per speed bin of a CSV table: lines "speed,hours" (speed 1..25
// m/s, each at most once; hours 0..8760), an optional header line first;
// speeds not listed have 0 hours. False for a table without rows, or with
// BadLine the first line (from 1) that is none of these.
bool ReadSpeedHours(const std::string& Text, TSpeedHours& Hours, int& BadLine);
