#pragma once

#include <QRegularExpression>
#include <QString>

// A caption as its text reads without the mnemonic: "文件(&F)" -> "文件",
// "&File" -> "File", "打开(&O)..." -> "打开..."; "&&" stays one "&".
inline QString WithoutMnemonic(QString Caption) {
  Caption.remove(QRegularExpression(QStringLiteral("\\(&[^&]\\)")));
  Caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  Caption.remove(QLatin1Char('&'));
  Caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return Caption;
}
