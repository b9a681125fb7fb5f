/*
 * Builds the messages shown to the user: the Chinese source text goes through Translate, and Fill
 * then puts the values into the result. Because the values go in after translation, a translation
 * may move the marks to suit its own word order. Coordinates are formatted by Number first,
 * feature numbers by std::to_string. The functions only return text; throwing it is left to the
 * callers.
 */
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

#include "lib/translation.h"

// The user texts of the GIS adapter (UTF-8), written in Chinese and
// translated through the hook of the Qt-free layers (context "GisTexts").
// %1, %2, ... stand for the values put in.

namespace gis_texts {

// Text with %1.. replaced by Values in order.
inline std::string Fill(std::string Text, std::initializer_list<std::string> Values) {
  int N = 1;
  for (const std::string& Value : Values) {
    // Marks count from 1, so three values look for %1, %2 and %3, wherever these stand in the
    // text.
    const std::string Mark = "%" + std::to_string(N++);
    // Only the first occurrence is replaced, so a text can use each mark once. A value whose mark
    // is absent is left out without an error.
    if (const size_t At = Text.find(Mark); At != std::string::npos) Text.replace(At, Mark.size(), Value);
  }
  return Text;
}

// Ten significant digits keep the millimetres of a seven-digit coordinate: 5812345.678 stays as it
// is, while 500000.0 gives "500000" because %g drops trailing zeros.
inline std::string Number(double Value) {
  char Buffer[32];
  std::snprintf(Buffer, sizeof Buffer, "%.10g", Value);
  return Buffer;
}

inline std::string UnknownCoordinateSystem(const std::string& Definition) {
  return Fill(Translate("GisTexts", "未知的坐标系: %1"), {Definition});
}
inline std::string NotProjected(const std::string& Definition, const std::string& Name) {
  return Fill(Translate("GisTexts",
                        "坐标系 %1 (%2) 不是投影坐标系: 计算需要以米为单位的投影坐标系"),
              {Definition, Name});
}
// A system can be projected and still count in feet, so the unit has a message of its own.
inline std::string NotInMetres(const std::string& Definition, const std::string& Name,
                               const std::string& Unit) {
  return Fill(Translate("GisTexts",
                        "坐标系 %1 (%2) 的单位是 %3, 不是米: 计算需要以米为单位的投影坐标系"),
              {Definition, Name, Unit});
}
inline std::string NoTransformation(const std::string& From, const std::string& To) {
  return Fill(Translate("GisTexts", "无法从坐标系 %1 转换到 %2"), {From, To});
}
inline std::string PointNotTransformed(double X, double Y) {
  return Fill(Translate("GisTexts", "点 (%1, %2) 无法转换坐标"), {Number(X), Number(Y)});
}
// File is the target the user asked for, not the staging path; the writers carry both for this
// reason.
inline std::string CannotWrite(const std::string& File, const std::string& Reason) {
  return Fill(Translate("GisTexts", "无法写入 %1: %2"), {File, Reason});
}
inline std::string CannotRead(const std::string& File, const std::string& Reason) {
  return Fill(Translate("GisTexts", "无法读取 %1: %2"), {File, Reason});
}
inline std::string UnknownFormat(const std::string& File) {
  return Fill(Translate("GisTexts", "%1: 不认识的文件格式 (按扩展名)"), {File});
}
inline std::string AsciiGridOneSpeed(const std::string& File) {
  return Fill(Translate("GisTexts", "%1: ESRI ASCII 网格每个文件只能存一个风速"), {File});
}
inline std::string NotANoiseMap(const std::string& File) {
  return Fill(Translate("GisTexts", "%1 不是噪声图的图块"), {File});
}
// File is the tile that differs, First the one it was compared with.
inline std::string TilesMismatch(const std::string& File, const std::string& First) {
  return Fill(Translate("GisTexts", "%1 与 %2 不属于同一张噪声图 (网格、风速或坐标系不同)"),
              {File, First});
}
inline std::string TilesOverlap(const std::string& File, const std::string& Other) {
  return Fill(Translate("GisTexts", "图块 %1 与 %2 重叠"), {File, Other});
}
// Rows is ready text, counted from 1 at the north edge: "1" when no tiles were given, "51..80" for
// a gap.
inline std::string TilesGap(const std::string& Rows) {
  return Fill(Translate("GisTexts", "缺少图块: 行 %1 没有数据"), {Rows});
}
inline std::string TilesMissingLast(const std::string& File) {
  return Fill(Translate("GisTexts", "缺少图块: 图块 %1 说明噪声图还有更多的行"), {File});
}

inline std::string NeedsCoordinateSystem(const std::string& File) {
  return Fill(Translate("GisTexts", "%1: 这种格式需要布局的坐标系 (\"crs\")"), {File});
}

inline std::string NotATerrainModel(const std::string& File) {
  return Fill(Translate("GisTexts", "%1 不是可用的高程模型 (需要一个波段和不旋转的地理变换)"), {File});
}
inline std::string TerrainTooLarge(const std::string& File) {
  return Fill(Translate("GisTexts", "高程模型 %1 太大"), {File});
}
// Subject is a phrase that opens the sentence, such as GridNode, TurbineSubject and
// ReceiverSubject return.
inline std::string OutsideTerrain(const std::string& Subject, double X, double Y,
                                  const std::string& File) {
  return Fill(Translate("GisTexts", "%1 (%2, %3) 在高程模型 %4 之外"),
              {Subject, Number(X), Number(Y), File});
}
inline std::string NoTerrainValue(const std::string& Subject, double X, double Y,
                                  const std::string& File) {
  return Fill(Translate("GisTexts", "%1 (%2, %3) 处高程模型 %4 没有数值"),
              {Subject, Number(X), Number(Y), File});
}
// Translated by itself, since Fill puts a value in as it stands.
inline std::string GridNode() {
  return Translate("GisTexts", "网格点");
}
inline std::string TurbineSubject(const std::string& Name) {
  return Fill(Translate("GisTexts", "风力发电机 %1"), {Name});
}
inline std::string ReceiverSubject(const std::string& Name) {
  return Fill(Translate("GisTexts", "接收点 %1"), {Name});
}

inline std::string ImportUnknownMember(const std::string& Member) {
  return Fill(Translate("GisTexts", "未知的字段映射: %1"), {Member});
}
inline std::string ImportNoLayer(const std::string& File, const std::string& Layer) {
  return Fill(Translate("GisTexts", "%1 没有图层 %2"), {File, Layer});
}
inline std::string ImportNoField(const std::string& File, const std::string& Field,
                                 const std::string& Member) {
  return Fill(Translate("GisTexts", "%1 没有字段 %2 (映射到 %3)"), {File, Field, Member});
}
inline std::string ImportNeedsEntry() {
  return Translate("GisTexts", "风力发电机需要项目的名称和类型: 映射 entryName 和 entryType 或者给出项目");
}
inline std::string ImportNeedsSourceCrs(const std::string& File) {
  return Fill(Translate("GisTexts", "%1 没有坐标系: 请给出其坐标系"), {File});
}
// Number would turn feature 12345678901 into 1.23456789e+10, hence std::to_string.
inline std::string ImportNotAPoint(const std::string& File, long long Feature) {
  return Fill(Translate("GisTexts", "%1: 要素 %2 不是点"), {File, std::to_string(Feature)});
}
// The sentence names the feature before the field, so %3 stands ahead of %2; the values follow the
// numbers of the marks, not the order of reading.
inline std::string ImportNotANumber(const std::string& File, const std::string& Field,
                                    long long Feature, const std::string& Value) {
  return Fill(Translate("GisTexts", "%1: 要素 %3 的字段 %2 不是可用的数值: \"%4\""),
              {File, Field, std::to_string(Feature), Value});
}

}  // namespace gis_texts
