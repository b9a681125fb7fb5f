#pragma once

#include <cstdio>
#include <string>

#include "catalogue/calc/mode_plan.h"
#include "catalogue/calc/mode_plan_result.h"
#include "lib/text.h"
#include "lib/translation.h"

// The user texts of the mode plan - the command line, the report, the layout
// window - in Chinese, the source language, through the translation hook of
// the Qt-free layers (context "ModePlanTexts").

namespace mode_plan_texts {

inline std::u16string Title() {
  return FromUtf8(Translate("ModePlanTexts", "运行模式优化"));
}
inline std::u16string Off() {
  return FromUtf8(Translate("ModePlanTexts", "停机"));
}
inline std::u16string Status() {
  return FromUtf8(Translate("ModePlanTexts", "状态"));
}
inline std::u16string Unconstrained() {
  return FromUtf8(Translate("ModePlanTexts", "无限值功率 (kW)"));
}
inline std::u16string Greedy() {
  return FromUtf8(Translate("ModePlanTexts", "逐步降噪功率 (kW)"));
}
inline std::u16string Planned() {
  return FromUtf8(Translate("ModePlanTexts", "计划功率 (kW)"));
}
inline std::u16string Fixed() {
  return FromUtf8(Translate("ModePlanTexts", "固定"));
}
inline std::u16string Measured() {
  return FromUtf8(Translate("ModePlanTexts", "测量"));
}
// What the plan table shows of a turbine at a speed: its planned mode, or
// why it has none of its own.
inline std::u16string CellText(TPlanRole Role, int Mode);
inline std::u16string NoPlanAt() {
  return FromUtf8(Translate("ModePlanTexts", "无可行计划: 即使所有风力发电机以最安静的方式运行"));
}
inline std::u16string Excess() {
  return FromUtf8(Translate("ModePlanTexts", "超出 (dB)"));
}
inline std::u16string WholeSpeedsNote() {
  return FromUtf8(Translate(
      "ModePlanTexts",
      "只在整数风速下检查限值 (在两个整数风速之间声功率可能更高); 每个限值下保留 %1 dB 的余量。"));
}
inline std::u16string OffCount() {
  return FromUtf8(Translate("ModePlanTexts", "停机的风力发电机-风速: %1"));
}
inline std::u16string AnnualEnergy() {
  return FromUtf8(Translate("ModePlanTexts", "年发电量"));
}
inline std::u16string AnnualLine() {
  return FromUtf8(Translate(
      "ModePlanTexts", "无限值 %1 MWh, 按计划 %2 MWh, 损失 %3 MWh (%4 %); 限值适用于全年的 %5 %"));
}

// The status of a speed's plan, with the gap in per cent where it has one.
inline std::u16string StatusText(const TSpeedPlan& Plan) {
  switch (Plan.Status) {
    case TSpeedPlanStatus::psNothingToPlan:
      return FromUtf8(Translate("ModePlanTexts", "无需计划"));
    case TSpeedPlanStatus::psOptimal:
      return FromUtf8(Translate("ModePlanTexts", "最优"));
    case TSpeedPlanStatus::psWithinGap: {
      char Gap[32];
      std::snprintf(Gap, sizeof Gap, "%.2f", 100.0 * Plan.Gap);
      std::u16string Text = FromUtf8(Translate("ModePlanTexts", "与最优相差不超过 %1 %"));
      const size_t At = Text.find(u"%1");
      if (At != std::u16string::npos) Text.replace(At, 2, FromUtf8(Gap));
      return Text;
    }
    case TSpeedPlanStatus::psInfeasible:
      return FromUtf8(Translate("ModePlanTexts", "无可行计划"));
  }
  return {};
}

// A planned mode: its number, "停机", or "--" where nothing was chosen.
inline std::u16string ModeText(int Mode) {
  if (Mode == kPlanOff) return Off();
  if (Mode == kPlanUnplanned) return u"--";
  return FromUtf8(std::to_string(Mode));
}

inline std::u16string CellText(TPlanRole Role, int Mode) {
  if (Role == TPlanRole::prFixed) return Fixed();
  if (Role == TPlanRole::prMeasurement) return Measured();
  return ModeText(Mode);
}

// Text with %1, %2, ... replaced by Values in order.
inline std::u16string Fill(std::u16string Text, std::initializer_list<std::u16string> Values) {
  int Index = 1;
  for (const std::u16string& Value : Values) {
    const std::u16string Mark = u"%" + FromUtf8(std::to_string(Index++));
    const size_t At = Text.find(Mark);
    if (At != std::u16string::npos) Text.replace(At, Mark.size(), Value);
  }
  return Text;
}

}  // namespace mode_plan_texts
