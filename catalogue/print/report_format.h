#pragma once

#include <string>

#include "catalogue/print/print_types.h"
#include "lib/date_time.h"

// Number and date texts of the printed report. The decimal separator is
// the full stop; dates follow the Chinese short date form (year/month/day).

// The reports' font "Arial" (Liberation Sans) at ASize points.
TPrintFont ArialFont(double ASize);
// An integer as text: "25".
std::u16string IntText(int AValue);
// Shortest general form with up to 15 significant digits: 80, 31.5, 0.05,
// 1E-5, 1.5E20.
std::u16string FloatToReportText(double AValue);
// Scaled by 100, rounded to the nearest integer with halves to the even
// neighbour, and scaled back.
double RoundTo001(double AValue);
// AValue rounded to 0.01 as text, or "--" for the no-value mark -200.
std::u16string RoundedLevelText(double AValue);
// AValue unrounded as text, or "--" for the no-value mark -200.
std::u16string LevelText(double AValue);
// Short date: "2026/3/7".
std::u16string ShortDateText(TDateTime AValue);
// Date and time of a report's footer in the interface language's form:
// "2026年3月7日 09:05" in Chinese, "7 March 2026, 09:05" in English.
std::u16string FooterDateText(TDateTime AValue);
