#pragma once

#include <optional>
#include <string>

#include "catalogue/calc/annual_energy.h"
#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/mode_plan_problem.h"
#include "catalogue/calc/mode_plan_result.h"
#include "catalogue/print/print_job.h"

// The printed report of a mode plan, written into a job at its cursor: the
// settings, per wind speed the status (optimal, or within a gap of the
// optimum) and the power unconstrained, greedy and planned, the plan as a
// table of turbines against speeds, the margin each receiver keeps with the
// plan, the limits no plan can keep, and the annual energy and its loss.

struct TModePlanReport {
  const TImmissionLayout& Layout;
  const TModePlanProblem& Problem;
  const TModePlanResult& Result;
  const TImmissionLayout& Planned;  // the layout with the plan stored at its turbines
  const TImmissionResult& Check;    // the evaluation of Planned with the plan
  std::optional<TAnnualEnergy> Year;
  double YearShare = 1.0;     // of the year the limits hold
  std::u16string LayoutName;  // the layout file as the user knows it
};

void PrintModePlanReport(const TModePlanReport& AReport, TPrintJob& APrintJob);
