/*
 * Turns doubles into CSV cell text, leaving a cell empty where there is no finite level above
 * kNoValue.
 */
#include "catalogue/cli/csv_text.h"

#include <cmath>
#include <cstdio>

#include "catalogue/model/model_constants.h"
#include "lib/json_writer.h"

std::string ShortNumber(double Value) {
  const std::string text = JsonNumber(Value);
  // A quoted result loses its first and last character, so "NaN" in quotes becomes bare NaN.
  if (!text.empty() && text.front() == '"') return text.substr(1, text.size() - 2);
  return text == "-0.0" ? "-0" : text;
}

std::string CsvLevel(double Value, bool Rounded) {
  if (!std::isfinite(Value) || Value <= kNoValue) return {};
  if (!Rounded) return ShortNumber(Value);
  char buffer[320];  // room for the 309 integer digits of the largest double
  std::snprintf(buffer, sizeof buffer, "%.2f", Value);
  return buffer;
}
