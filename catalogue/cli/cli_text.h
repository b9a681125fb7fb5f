#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>

#include "lib/error_text.h"

// The command line's own messages: Chinese source texts, translated by Qt
// (context "TCliText"), written out as UTF-8. Field names of JSON and
// CSV never go through here.
struct TCliText {
  Q_DECLARE_TR_FUNCTIONS(TCliText)
};

inline std::string CliText(const QString& Translated) {
  return Translated.toStdString();
}

// A UTF-8 value for QString::arg.
inline QString CliArg(const std::string& Utf8) {
  return QString::fromStdString(Utf8);
}

// "FILE has N entries; there is no entry E", for an entry number past the
// Count entries of the catalogue Input.
inline std::string NoSuchEntryText(const std::string& Input, int Count, int Entry) {
  return CliText(
      TCliText::tr("%1 有 %n 个项目; 没有项目 %2", nullptr, Count).arg(CliArg(Input)).arg(Entry));
}

// "无法写入 FILE: reason" for the error What of a failed write of File, in the
// interface language; a writer's message that names the file already (the
// GIS writers' "无法写入 FILE: ...") is shown as it is.
inline std::string WriteFailureText(const std::string& File, const char* What) {
  const std::string shown = UserErrorText(What);
  if (shown.find(File) != std::string::npos) return shown;
  return CliText(TCliText::tr("无法写入 %1: %2").arg(CliArg(File), CliArg(shown)));
}

// "COMMAND takes N files, not F".
inline std::string WrongFileCountText(const char* Command, int Expected, size_t Found) {
  return CliText(TCliText::tr("%1 需要 %n 个文件, 而不是 %2 个", nullptr, Expected)
                     .arg(CliArg(Command))
                     .arg(static_cast<qsizetype>(Found)));
}
