#pragma once

// The one place where the Qt-free layers' texts meet Qt's: the catalogue's
// UTF-16 strings and QString, file names, which the model takes as UTF-8
// paths, and the calendar day of a TDateTime.

#include <QDate>
#include <QString>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/date_time.h"

QString ToQString(std::u16string_view Text);
std::u16string ToU16(const QString& Text);
std::string ToFileName(const QString& Path);
// The calendar day of Value (its time of day dropped).
QDate ToQDate(TDateTime Value);
// Count as the n of tr(Text, nullptr, n), which picks the plural form and
// fills in %n: Qt takes an int; a count past INT_MAX (none comes near it)
// shows as INT_MAX.
inline int TrCount(int64_t Count) {
  return static_cast<int>(std::clamp<int64_t>(Count, 0, INT_MAX));
}
