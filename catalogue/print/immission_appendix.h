#pragma once

#include <vector>

#include "catalogue/print/immission_report.h"

// The appendix of the immission report: for one wind speed every path from
// a turbine to a receiver shown in detail - d, dp, hs, hr and Cmet, and per
// octave band Adiv, Aatm, Agr and the level LfT it brings - so that a
// reviewer can follow each number. Receivers: ADetail (in receiver order).
void PrintImmissionAppendix(const TImmissionReport& AReport, const std::vector<int>& ADetail,
                            int AWindSpeed, TPrintJob& AJob, const TPrintFont& AFont);

// One decimal, or two for values below 10 in magnitude (attenuations of a
// few tenths): the appendix's numbers.
std::u16string AppendixNumber(double AValue);
