#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "catalogue/model/model_constants.h"
#include "lib/text.h"
#include "lib/translation.h"

// The user texts of the immission check - the report, the command line, the
// layout window - in one place (the layout file's messages are the file
// reader's own). Each is written
// in Chinese, the source language, and comes in the user's language through
// the translation hook of the Qt-free layers (lib/translation.h, context
// "ImmissionTexts"), UTF-16. The marks and the empty value are no language
// and stay constants.

namespace immission_texts {

// Report and command line: headings.
inline std::u16string Title() {
  return FromUtf8(Translate("ImmissionTexts", "噪声预测"));
}
inline std::u16string Method() {
  return FromUtf8(Translate("ImmissionTexts", "ISO 9613-2 一般方法, 顺风条件"));
}
inline std::u16string LayoutSection() {
  return FromUtf8(Translate("ImmissionTexts", "布局"));
}
inline std::u16string Catalogue() {
  return FromUtf8(Translate("ImmissionTexts", "目录"));
}
inline std::u16string ConditionsSection() {
  return FromUtf8(Translate("ImmissionTexts", "传播条件"));
}
inline std::u16string TurbinesSection() {
  return FromUtf8(Translate("ImmissionTexts", "风力发电机"));
}
inline std::u16string ReceiversSection() {
  return FromUtf8(Translate("ImmissionTexts", "接收点"));
}
inline std::u16string SoundPowerSection() {
  return FromUtf8(Translate("ImmissionTexts", "计算所用声功率级 LwA [dB(A)]"));
}
inline std::u16string ResultsSection() {
  return FromUtf8(Translate("ImmissionTexts", "结果"));
}
inline std::u16string ContributionsSection() {
  return FromUtf8(Translate("ImmissionTexts", "各风力发电机的贡献"));
}
inline std::u16string NotesSection() {
  return FromUtf8(Translate("ImmissionTexts", "方法说明"));
}

// Conditions.
inline std::u16string Temperature() {
  return FromUtf8(Translate("ImmissionTexts", "气温 [°C]"));
}
inline std::u16string Humidity() {
  return FromUtf8(Translate("ImmissionTexts", "相对湿度 [%]"));
}
inline std::u16string Pressure() {
  return FromUtf8(Translate("ImmissionTexts", "气压 [kPa]"));
}
inline std::u16string GroundSource() {
  return FromUtf8(Translate("ImmissionTexts", "地面因子 G 声源区"));
}
inline std::u16string GroundMiddle() {
  return FromUtf8(Translate("ImmissionTexts", "地面因子 G 中间区"));
}
inline std::u16string GroundReceiver() {
  return FromUtf8(Translate("ImmissionTexts", "地面因子 G 接收区"));
}
inline std::u16string C0() {
  return FromUtf8(Translate("ImmissionTexts", "气象修正 C0 [dB]"));
}
inline std::u16string SpeedReference() {
  return FromUtf8(Translate("ImmissionTexts", "风速参考高度"));
}
inline std::u16string SpeedAtHubHeight() {
  return FromUtf8(Translate("ImmissionTexts", "轮毂高度"));
}
inline std::u16string SpeedAt10m() {
  return FromUtf8(Translate("ImmissionTexts", "10 米标准高度"));
}
inline std::u16string Uncertainty() {
  return FromUtf8(Translate("ImmissionTexts", "不确定度余量 [dB]"));
}
inline std::u16string LevelKind() {
  return FromUtf8(Translate("ImmissionTexts", "结果指标"));
}
inline std::u16string LevelLAeqDW() {
  return FromUtf8(Translate("ImmissionTexts", "LAT(DW) [dB(A)]"));
}
inline std::u16string LevelLAeqLT() {
  return FromUtf8(Translate("ImmissionTexts", "LAT(LT) [dB(A)]"));
}
inline std::u16string LevelLA90() {
  return FromUtf8(Translate("ImmissionTexts", "LA90 = LAeq - 2 dB [dB(A)]"));
}

// Table headers.
inline std::u16string Name() {
  return FromUtf8(Translate("ImmissionTexts", "名称"));
}
inline std::u16string X() {
  return FromUtf8(Translate("ImmissionTexts", "X [米]"));
}
inline std::u16string Y() {
  return FromUtf8(Translate("ImmissionTexts", "Y [米]"));
}
inline std::u16string Elevation() {
  return FromUtf8(Translate("ImmissionTexts", "地面高程 [米]"));
}
inline std::u16string Entry() {
  return FromUtf8(Translate("ImmissionTexts", "目录条目"));
}
inline std::u16string EntryType() {
  return FromUtf8(Translate("ImmissionTexts", "类型"));
}
inline std::u16string Mode() {
  return FromUtf8(Translate("ImmissionTexts", "模式"));
}
inline std::u16string HubHeight() {
  return FromUtf8(Translate("ImmissionTexts", "轮毂高度 [米]"));
}
inline std::u16string ReceiverHeight() {
  return FromUtf8(Translate("ImmissionTexts", "高度 [米]"));
}
inline std::u16string Limit() {
  return FromUtf8(Translate("ImmissionTexts", "限值 [dB(A)]"));
}
inline std::u16string WindSpeed() {
  return FromUtf8(Translate("ImmissionTexts", "风速 [m/s]"));
}
inline std::u16string Receiver() {
  return FromUtf8(Translate("ImmissionTexts", "接收点"));
}
// One turbine, beside a name. A context of its own: the same Chinese word is
// also the heading of the turbines' section, which other languages put in
// the plural.
inline std::u16string Turbine() {
  return FromUtf8(Translate("ImmissionWords", "风力发电机"));
}
inline std::u16string Total() {
  return FromUtf8(Translate("ImmissionTexts", "总计"));
}
// Appended to a level over its limit.
inline constexpr char16_t kOverLimitMark[] = u" *";
inline std::u16string OverLimitLegend() {
  return FromUtf8(Translate("ImmissionTexts", "* 超过限值"));
}
inline constexpr char16_t kNoValueText[] = u"--";
// A level with one decimal, kNoValueText for the no-value mark: the table
// cells of the report and of the command line.
inline std::u16string LevelText(double Value) {
  if (!(Value > kNoValue)) return kNoValueText;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", Value);
  return FromUtf8(buffer);
}
// A level cell of a table: LevelText, with kOverLimitMark when the level is
// over its limit.
inline std::u16string LevelCellText(double Value, bool OverLimit) {
  std::u16string Text = LevelText(Value);
  if (OverLimit) Text += kOverLimitMark;
  return Text;
}
// A level that lacks the contribution of a turbine that runs at its speed:
// the mark of a narrow cell (the command line's table) and the word.
inline constexpr char16_t kIncompleteMark[] = u"?";
inline std::u16string Incomplete() {
  return FromUtf8(Translate("ImmissionTexts", "不完整"));
}
inline std::u16string IncompleteLegend() {
  return FromUtf8(Translate("ImmissionTexts", "不完整: 缺少下列风力发电机的贡献"));
}
inline std::u16string LeftOutSection() {
  return FromUtf8(Translate("ImmissionTexts", "未计入的风力发电机"));
}
// The speeds of a mask (bit v - 1 for speed v) as runs: "1-3, 7, 9-25".
inline std::u16string SpeedRangesText(uint32_t Speeds) {
  std::string Text;
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    const auto Has = [&](int S) {
      return S >= kMinWindSpeed && S <= kMaxWindSpeed && (Speeds >> (S - kMinWindSpeed) & 1u) != 0;
    };
    if (!Has(V)) continue;
    int Last = V;
    while (Has(Last + 1)) ++Last;
    if (!Text.empty()) Text += ", ";
    Text += std::to_string(V);
    if (Last > V) Text += "-" + std::to_string(Last);
    V = Last;
  }
  return FromUtf8(Text);
}
inline std::u16string LeftOutReason() {
  return FromUtf8(Translate("ImmissionTexts", "原因"));
}
inline std::u16string LeftOutAtSpeeds() {
  return FromUtf8(Translate("ImmissionTexts", "风速 [m/s]"));
}
inline std::u16string CatalogueUnsaved() {
  return FromUtf8(Translate("ImmissionTexts", "含未保存的修改"));
}
inline std::u16string CatalogueSaved() {
  return FromUtf8(Translate("ImmissionTexts", "已保存"));
}
inline std::u16string CatalogueState() {
  return FromUtf8(Translate("ImmissionTexts", "目录状态"));
}
inline std::u16string EntriesDigest() {
  return FromUtf8(Translate("ImmissionTexts", "所用条目摘要 (SHA-256)"));
}
inline std::u16string WarningsSection() {
  return FromUtf8(Translate("ImmissionTexts", "提示"));
}
inline std::u16string WarnAbsorptionRange() {
  return FromUtf8(Translate("ImmissionTexts",
                            "气温或相对湿度超出大气吸收公式的适用范围 (-20 至 50 °C, 10 至 100 %), "
                            "大气吸收按公式外推计算。"));
}
inline std::u16string WarnNoProfile() {
  return FromUtf8(Translate("ImmissionTexts",
                            "下列风力发电机的条目粗糙度没有风廓线 (0 或不小于 10 米): 其声级按轮毂高度风速"
                            "给出, 而非 10 米风速"));
}
// Text with its place marker Marker ("%1") replaced by the number Value.
inline std::u16string WithNumber(std::u16string Text, std::u16string_view Marker, int Value) {
  if (const size_t At = Text.find(Marker); At != std::u16string::npos)
    Text.replace(At, Marker.size(), FromUtf8(std::to_string(Value)));
  return Text;
}
// The appendix of the paths at one wind speed.
inline std::u16string AppendixSection(int WindSpeed) {
  return WithNumber(FromUtf8(Translate("ImmissionTexts", "附录: 风速 %1 m/s 时的各传播路径")), u"%1",
                    WindSpeed);
}
inline std::u16string AppendixTerms() {
  return FromUtf8(Translate("ImmissionTexts",
                            "d 直线距离, dp 地面投影距离, hs 声源高度, hr 接收点高度; 每个倍频程: "
                            "Adiv 几何发散, Aatm 大气吸收, Agr 地面效应, LfT = LwA - (Adiv + Aatm + Agr)"));
}
// Count of Total receivers shown in detail, the others in the JSON.
inline std::u16string DetailReceiversNote(int Count, int Total) {
  return WithNumber(
      WithNumber(FromUtf8(Translate("ImmissionTexts",
                                    "只列出超过或最接近限值的 %1 个接收点 (共 %2 个); 其余见 "
                                    "predict --json 输出")),
                 u"%1", Count),
      u"%2", Total);
}
inline std::u16string ChartsSection() {
  return FromUtf8(Translate("ImmissionTexts", "各接收点声级随风速的变化"));
}
inline std::u16string PlanSection() {
  return FromUtf8(Translate("ImmissionTexts", "平面图"));
}
inline std::u16string PlanLabelsHidden(int Count) {
  return FromUtf8(Translate("ImmissionTexts", "另有 %n 个名称因图面空间不足未标注", nullptr, Count));
}
// The map page: a noise map of the farm at one wind speed.
inline std::u16string MapSection(int WindSpeed) {
  return WithNumber(FromUtf8(Translate("ImmissionTexts", "噪声地图: 风速 %1 m/s")), u"%1", WindSpeed);
}
inline std::u16string MapLegend() {
  return FromUtf8(Translate("ImmissionTexts", "声级 dB(A)"));
}
inline std::u16string MapContours() {
  return FromUtf8(Translate("ImmissionTexts", "等值线"));
}
inline std::u16string MapSpacing() {
  return FromUtf8(Translate("ImmissionTexts", "网格间距"));
}
inline std::u16string MapLocalCoordinates() {
  return FromUtf8(Translate("ImmissionTexts", "本地坐标 (m)"));
}
inline std::u16string MapCoordinateSystem() {
  return FromUtf8(Translate("ImmissionTexts", "坐标系"));
}
inline std::u16string MapNorth() {
  return FromUtf8(Translate("ImmissionTexts", "北"));
}
inline std::u16string PlanKey() {
  return FromUtf8(Translate("ImmissionTexts", "编号"));
}
inline std::u16string SpeedLimits() {
  return FromUtf8(Translate("ImmissionTexts", "随风速变化的限值"));
}

// What the report says of the method.
inline std::u16string NoteTerms() {
  return FromUtf8(
      Translate("ImmissionTexts",
                "LfT = LwA + Dc - (Adiv + Aatm + Agr), Dc = 0 (风力发电机按全向声源处理); "
                "各频带声级能量叠加, 减去 Cmet 后再对所有风力发电机能量叠加。"));
}
inline std::u16string NoteNotModelled() {
  return FromUtf8(Translate("ImmissionTexts", "屏障衰减 Abar 和其他衰减 Amisc 未计入模型。"));
}
inline std::u16string NoteTerrain() {
  return FromUtf8(Translate("ImmissionTexts",
                            "地面高程取自高程模型; ISO 9613-2 的地面区域仍按平坦地面计算, "
                            "未考虑地形屏障和凹形地面修正。"));
}
inline std::u16string NoteAccuracy() {
  return FromUtf8(Translate(
      "ImmissionTexts",
      "该方法声明的精度 (±3 dB) 仅适用于声源和接收点平均高度不超过 30 米、距离不超过 1 公里的"
      "情况, 因此不涵盖风力发电机。"));
}
inline std::u16string Note31Hz() {
  return FromUtf8(Translate(
      "ImmissionTexts",
      "31.5 Hz 频带低于该方法的频率范围: 它以自身的 ISO 9613-1 大气吸收计算, 并采用 63 Hz "
      "频带的地面衰减项。"));
}
inline std::u16string NoteSpectrum() {
  return FromUtf8(
      Translate("ImmissionTexts",
                "声功率频谱: 目录条目的相对频谱归一化为总和 0 dB, 1/3 倍频程按倍频程能量叠加。"));
}

// Why a turbine brings nothing.
inline std::u16string EntryNotFound() {
  return FromUtf8(Translate("ImmissionTexts", "目录中找不到该条目"));
}
inline std::u16string NoSuchMode() {
  return FromUtf8(Translate("ImmissionTexts", "该条目没有此模式"));
}
inline std::u16string NoSpectrum() {
  return FromUtf8(Translate("ImmissionTexts", "该条目没有频谱"));
}
inline std::u16string NoLevelInRange() {
  return FromUtf8(Translate("ImmissionTexts", "切入与切出风速之间缺少声功率级"));
}

// What stands in the way of an evaluation.
inline std::u16string ProblemTemperature() {
  return FromUtf8(Translate("ImmissionTexts", "气温低于绝对零度"));
}
inline std::u16string ProblemHumidity() {
  return FromUtf8(Translate("ImmissionTexts", "相对湿度不在 0 到 100 % 之间"));
}
inline std::u16string ProblemPressure() {
  return FromUtf8(Translate("ImmissionTexts", "气压必须大于 0"));
}
inline std::u16string ProblemGroundFactor() {
  return FromUtf8(Translate("ImmissionTexts", "地面因子 G 不在 0 到 1 之间"));
}
inline std::u16string ProblemHubHeight() {
  return FromUtf8(Translate("ImmissionTexts", "轮毂高度必须大于 0"));
}
inline std::u16string ProblemMode() {
  return FromUtf8(Translate("ImmissionTexts", "模式必须从 1 开始"));
}
inline std::u16string ProblemReceiverHeight() {
  return FromUtf8(Translate("ImmissionTexts", "接收点高度不能为负"));
}
inline std::u16string ProblemNotFinite() {
  return FromUtf8(Translate("ImmissionTexts", "数值无效"));
}

// Command line messages.
inline std::u16string Warning() {
  return FromUtf8(Translate("ImmissionTexts", "警告"));
}
inline std::u16string CannotEvaluate() {
  return FromUtf8(Translate("ImmissionTexts", "布局无法计算"));
}

}  // namespace immission_texts
