#pragma once

// The catalogue's own texts (string table of the entry model and the file),
// UTF-8, marked for the translation files; shown through
// Translate("CatalogueTexts", ...) (lib/translation.h).

#include "lib/translation.h"

// Name of a new entry.
inline constexpr char kTextNewTurbine[] = TRANSLATE_NOOP("CatalogueTexts", "新的涡轮机");
// Prefix of the name of a copy: "复制" followed directly by the source name.
inline constexpr char kTextCopyPrefix[] = TRANSLATE_NOOP("CatalogueTexts", "复制");
// Spectrum descriptions.
inline constexpr char kTextOctave[] = TRANSLATE_NOOP("CatalogueTexts", "倍频程");
inline constexpr char kTextThirdOctave[] = TRANSLATE_NOOP("CatalogueTexts", "1/3倍频程");
// Entry kinds as shown to the user.
inline constexpr char kTextProductInformation[] = TRANSLATE_NOOP("CatalogueTexts", "产品信息");
inline constexpr char kTextMeasurement[] = TRANSLATE_NOOP("CatalogueTexts", "测量");
// Why a version 1.0/1.1 entry could not be read (shown in an error box).
inline constexpr char kTextOpenDocumentError[] =
    TRANSLATE_NOOP("CatalogueTexts", "当打开要求的文档时出现错误");
// Filter of the open and save dialogs (UTF-8).
inline constexpr char kTextCatalogueFilter[] = "风力发电机数据库档案|*.wt";
inline constexpr char kCatalogueExtension[] = ".wt";
