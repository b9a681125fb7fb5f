#pragma once

// The user texts of the immission check - the report and the command line -
// in one place, as named constants, so that they can be handed to the
// translation system together. Chinese, the product's language, UTF-16; a
// stream takes them through lib/text.h.

namespace immission_texts {

// Report and command line: headings.
inline constexpr char16_t kTitle[] = u"噪声预测";
inline constexpr char16_t kMethod[] = u"ISO 9613-2 一般方法, 顺风条件";
inline constexpr char16_t kLayoutSection[] = u"布局";
inline constexpr char16_t kCatalogue[] = u"目录";
inline constexpr char16_t kConditionsSection[] = u"传播条件";
inline constexpr char16_t kTurbinesSection[] = u"风力发电机";
inline constexpr char16_t kReceiversSection[] = u"接收点";
inline constexpr char16_t kSoundPowerSection[] = u"计算所用声功率级 LwA [dB(A)]";
inline constexpr char16_t kResultsSection[] = u"结果";
inline constexpr char16_t kContributionsSection[] = u"各风力发电机的贡献";
inline constexpr char16_t kNotesSection[] = u"方法说明";

// Conditions.
inline constexpr char16_t kTemperature[] = u"气温 [°C]";
inline constexpr char16_t kHumidity[] = u"相对湿度 [%]";
inline constexpr char16_t kPressure[] = u"气压 [kPa]";
inline constexpr char16_t kGroundSource[] = u"地面因子 G 声源区";
inline constexpr char16_t kGroundMiddle[] = u"地面因子 G 中间区";
inline constexpr char16_t kGroundReceiver[] = u"地面因子 G 接收区";
inline constexpr char16_t kC0[] = u"气象修正 C0 [dB]";
inline constexpr char16_t kSpeedReference[] = u"风速参考高度";
inline constexpr char16_t kSpeedAtHubHeight[] = u"轮毂高度";
inline constexpr char16_t kSpeedAt10m[] = u"10 米标准高度";
inline constexpr char16_t kUncertainty[] = u"不确定度余量 [dB]";
inline constexpr char16_t kLevelKind[] = u"结果指标";
inline constexpr char16_t kLevelLAeqDW[] = u"LAT(DW) [dB(A)]";
inline constexpr char16_t kLevelLAeqLT[] = u"LAT(LT) [dB(A)]";
inline constexpr char16_t kLevelLA90[] = u"LA90 = LAeq - 2 dB [dB(A)]";

// Table headers.
inline constexpr char16_t kName[] = u"名称";
inline constexpr char16_t kX[] = u"X [米]";
inline constexpr char16_t kY[] = u"Y [米]";
inline constexpr char16_t kElevation[] = u"地面高程 [米]";
inline constexpr char16_t kEntry[] = u"目录条目";
inline constexpr char16_t kEntryType[] = u"类型";
inline constexpr char16_t kMode[] = u"模式";
inline constexpr char16_t kHubHeight[] = u"轮毂高度 [米]";
inline constexpr char16_t kReceiverHeight[] = u"高度 [米]";
inline constexpr char16_t kLimit[] = u"限值 [dB(A)]";
inline constexpr char16_t kWindSpeed[] = u"风速 [m/s]";
inline constexpr char16_t kReceiver[] = u"接收点";
inline constexpr char16_t kTurbine[] = u"风力发电机";
inline constexpr char16_t kTotal[] = u"总计";
// Appended to a level over its limit.
inline constexpr char16_t kOverLimitMark[] = u" *";
inline constexpr char16_t kOverLimitLegend[] = u"* 超过限值";
inline constexpr char16_t kNoValueText[] = u"--";
inline constexpr char16_t kSpeedLimits[] = u"随风速变化的限值";

// What the report says of the method.
inline constexpr char16_t kNoteTerms[] =
    u"LfT = LwA + Dc - (Adiv + Aatm + Agr), Dc = 0 (风力发电机按全向声源处理); "
    u"各频带声级能量叠加, 减去 Cmet 后再对所有风力发电机能量叠加。";
inline constexpr char16_t kNoteNotModelled[] = u"屏障衰减 Abar 和其他衰减 Amisc 未计入模型。";
inline constexpr char16_t kNoteAccuracy[] =
    u"该方法声明的精度 (±3 dB) 仅适用于声源和接收点平均高度不超过 30 米、距离不超过 1 公里的"
    u"情况, 因此不涵盖风力发电机。";
inline constexpr char16_t kNote31Hz[] =
    u"31.5 Hz 频带低于该方法的频率范围: 它以自身的 ISO 9613-1 大气吸收计算, 并采用 63 Hz "
    u"频带的地面衰减项。";
inline constexpr char16_t kNoteSpectrum[] =
    u"声功率频谱: 目录条目的相对频谱归一化为总和 0 dB, 1/3 倍频程按倍频程能量叠加。";

// Why a turbine brings nothing.
inline constexpr char16_t kEntryNotFound[] = u"目录中找不到该条目";
inline constexpr char16_t kNoSuchMode[] = u"该条目没有此模式";
inline constexpr char16_t kNoSpectrum[] = u"该条目没有频谱";

// What stands in the way of an evaluation.
inline constexpr char16_t kProblemTemperature[] = u"气温低于绝对零度";
inline constexpr char16_t kProblemHumidity[] = u"相对湿度不在 0 到 100 % 之间";
inline constexpr char16_t kProblemPressure[] = u"气压必须大于 0";
inline constexpr char16_t kProblemGroundFactor[] = u"地面因子 G 不在 0 到 1 之间";
inline constexpr char16_t kProblemHubHeight[] = u"轮毂高度必须大于 0";
inline constexpr char16_t kProblemMode[] = u"模式必须从 1 开始";
inline constexpr char16_t kProblemReceiverHeight[] = u"接收点高度不能为负";
inline constexpr char16_t kProblemNotFinite[] = u"数值无效";

// Command line messages.
inline constexpr char16_t kWarning[] = u"警告";
inline constexpr char16_t kCannotEvaluate[] = u"布局无法计算";

}  // namespace immission_texts
