#pragma once

// The catalogue's own texts (string table of the entry model and the file).

// Name of a new entry.
inline constexpr char16_t kTextNewTurbine[] = u"新的涡轮机";
// Prefix of the name of a copy: "复制" followed directly by the source name.
inline constexpr char16_t kTextCopyPrefix[] = u"复制";
// Spectrum descriptions.
inline constexpr char16_t kTextOctave[] = u"倍频程";
inline constexpr char16_t kTextThirdOctave[] = u"1/3倍频程";
// Entry kinds as shown to the user.
inline constexpr char16_t kTextProductInformation[] = u"产品信息";
inline constexpr char16_t kTextMeasurement[] = u"测量";
// Why a version 1.0/1.1 entry could not be read (UTF-8; shown in an error box).
inline constexpr char kTextOpenDocumentError[] = "当打开要求的文档时出现错误";
// Filter of the open and save dialogs (UTF-8).
inline constexpr char kTextCatalogueFilter[] = "风力发电机数据库档案|*.wt";
inline constexpr char kCatalogueExtension[] = ".wt";
