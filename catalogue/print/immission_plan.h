#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/print/print_job.h"

// The plan of a layout on the report page, to a stated scale (1:N with a
// round N), drawn as lines and text: turbines (circle with cross) and
// receivers (square) at their coordinates, a scale bar, a north arrow (the
// plan's y axis points north) and distance rings around the turbines'
// centre. A label that would overlap a symbol or another label is moved to
// another side of its symbol, and where no side is free the symbol gets a
// number, explained in a key under the plan.
void PrintImmissionPlan(const TImmissionLayout& ALayout, TPrintJob& AJob, const TPrintFont& AFont);

// The round scale denominator N (1, 2 or 5 x 10^k, at least 100) at which
// an extent of AMetres fits into ACentimetres of paper.
double PlanScale(double AMetres, double ACentimetres);

// A label's place: one of four sides of its symbol, or none (numbered).
struct TPlanLabel {
  std::u16string Text;
  int X = 0, Y = 0;  // the symbol's centre, pixels
};
struct TPlacedLabel {
  TPrintRect Box;  // where the text (or, when Numbered, the number) goes, pixels
  bool Numbered = false;
  int Number = 0;       // from 1, in label order, when Numbered
  bool Hidden = false;  // not even a number has room: the symbol stays unlabelled
};
// Places the labels of ALabels (text sizes from AWidth(text) and AHeight)
// so that no two boxes overlap each other, a symbol (ASymbol pixels around
// each centre) or an obstacle (the scale bar, the north arrow), and all stay
// inside ABounds: right, left, above,
// below, in that order; else the label is numbered and its number placed
// the same way; where not even the number has a free side, the label is
// hidden (the plan says how many are).
std::vector<TPlacedLabel> PlacePlanLabels(
    const std::vector<TPlanLabel>& ALabels,
    const std::function<int(const std::u16string&)>& AWidth, int AHeight, int ASymbol,
    const TPrintRect& ABounds, const std::vector<TPrintRect>& AObstacles = {});

