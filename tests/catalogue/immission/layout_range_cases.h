#pragma once

// The range cases of the layout file, made from the range table: for every
// field the values just inside its range and just outside it, each in the
// smallest layout that holds the field. The reader's test and the schema's
// test run the same cases, so that the two cannot drift apart.

#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/calc/layout_ranges.h"

namespace layout_range_cases {

struct TRangeCase {
  std::string Json;  // a whole layout file
  std::string Path;  // the member, as the reader's message names it
  bool Admitted = false;
  std::string Label;  // for failure messages
};

inline std::string NumberText(double Value) {
  char Buffer[40];
  std::snprintf(Buffer, sizeof Buffer, "%.17g", Value);
  return Buffer;
}

// The layout with Member: Value in the place of Range.
inline TRangeCase MakeCase(const TLayoutFieldRange& Range, double Value, bool Admitted) {
  const std::string Key(Range.Key);
  const std::string Member = "\"" + Key + "\": " + NumberText(Value);
  const std::string Head = R"({"format": "velmora-layout", "version": 1, "catalogue": "", )";
  const std::string Entry = R"("entry": {"name": "E", "type": "V"})";
  // The required members of a row, without the one under test.
  auto Row = [&](const std::string& Required) { return "{" + Required + ", " + Member + "}"; };
  TRangeCase Case;
  Case.Admitted = Admitted;
  Case.Label = Key + " = " + NumberText(Value);
  switch (Range.Place) {
    case TLayoutPlace::lpConditions:
      Case.Json = Head + R"("conditions": {)" + Member + R"(}, "turbines": [], "receivers": []})";
      Case.Path = "conditions." + Key;
      break;
    case TLayoutPlace::lpTurbine: {
      std::string Required = R"("name": "T", )" + Entry;
      if (Key != "x") Required += R"(, "x": 0)";
      if (Key != "y") Required += R"(, "y": 0)";
      Case.Json = Head + R"("turbines": [)" + Row(Required) + R"(], "receivers": []})";
      Case.Path = "turbines[0]." + Key;
      break;
    }
    case TLayoutPlace::lpReceiver: {
      std::string Required = R"("name": "R")";
      if (Key != "x") Required += R"(, "x": 0)";
      if (Key != "y") Required += R"(, "y": 0)";
      Case.Json = Head + R"("turbines": [], "receivers": [)" + Row(Required) + "]}";
      Case.Path = "receivers[0]." + Key;
      break;
    }
    case TLayoutPlace::lpSpeedLimit: {
      const std::string Other = Key == "limit" ? R"("windSpeed": 5)" : R"("limit": 40)";
      Case.Json = Head + R"("turbines": [], "receivers": [{"name": "R", "x": 0, "y": 0, )" +
                  R"("speedLimits": [)" + Row(Other) + "]}]}";
      Case.Path = "receivers[0].speedLimits[0]." + Key;
      break;
    }
  }
  return Case;
}

// Every field's bounds (admitted) and the values just beyond them (refused):
// one below, one above, the bound itself where it is exclusive, a fraction
// for an integer field.
inline std::vector<TRangeCase> RangeCases() {
  std::vector<TRangeCase> Cases;
  for (const TLayoutFieldRange& Range : LayoutFieldRanges()) {
    const double Step = Range.Integer ? 1.0 : (Range.High - Range.Low) * 1e-6;
    Cases.push_back(MakeCase(Range, Range.High, true));
    Cases.push_back(MakeCase(Range, Range.High + Step, false));
    if (Range.LowExclusive) {
      Cases.push_back(MakeCase(Range, Range.Low, false));
      Cases.push_back(MakeCase(Range, Range.Low + Step, true));
    } else {
      Cases.push_back(MakeCase(Range, Range.Low, true));
      Cases.push_back(MakeCase(Range, Range.Low - Step, false));
    }
    if (Range.Integer) Cases.push_back(MakeCase(Range, Range.Low + 0.5, false));
  }
  return Cases;
}

}  // namespace layout_range_cases
