#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>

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
