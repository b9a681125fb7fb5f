#pragma once

#include <QString>

// Texts shared by the measurement pages.

// Shown for an unset value (-200) and for values outside a field's range.
inline const QString kNoValueText = QStringLiteral("--");

// A band centre frequency (Hz) in its shortest decimal form: "31.5", "63",
// "10000" (never an exponent, never a group separator).
inline QString BandFrequencyText(double Frequency) {
  QString Text = QString::number(Frequency, 'f', 6);
  while (Text.endsWith(u'0')) Text.chop(1);
  if (Text.endsWith(u'.')) Text.chop(1);
  return Text;
}
