/*
 * Turns a client record into the cells of the client list. Text gives the form to show and Value
 * the form to sort and export by, which falls back on Text where a column has no number. Captions,
 * widths and keys come from one table indexed by column. A column number out of range gives an
 * empty or zero result, not an error.
 */
#include "servermanager/net/client_columns.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <array>
#include <cmath>

#include "common/qt_text/qt_text.h"
#include "servermanager/core/client_info.h"
#include "servermanager/core/format_thousands.h"
#include "servermanager/core/outside_text.h"

namespace ClientColumns {

namespace {

constexpr int kMsPerDay = 86400000;

// Caption holds the source text; it is translated at each call of Caption(), not when the table is
// built.
struct TColumnInfo {
  const char* Caption;
  int Width;
  const char* Key;
};
// The enumerator is the index, so rows must keep the order of TColumn. A forgotten row would still
// compile and leave a null Caption and Key at the end.
constexpr std::array<TColumnInfo, kCount> kColumns = {{
    {QT_TRANSLATE_NOOP("ClientColumns", "客户端名称"), 100, "name"},
    {QT_TRANSLATE_NOOP("ClientColumns", "CPU 速度"), 75, "cpu_mhz"},
    {QT_TRANSLATE_NOOP("ClientColumns", "OS 版本"), 120, "os_version"},
    {QT_TRANSLATE_NOOP("ClientColumns", "激活的工作"), 100, "current_job"},
    {QT_TRANSLATE_NOOP("ClientColumns", "工作完成"), 75, "jobs_done"},
    {QT_TRANSLATE_NOOP("ClientColumns", "位置"), 150, "location"},
    {QT_TRANSLATE_NOOP("ClientColumns", "地址"), 130, "endpoint"},
    {QT_TRANSLATE_NOOP("ClientColumns", "最后回答"), 80, "last_answer"},
}};

bool Valid(int Column) {
  return Column >= 0 && Column < kCount;
}

// A locale may group digits with nothing; a comma then stands in, since exactly one character has
// to be returned.
char16_t ThousandsSeparator() {
  const QString separator = QLocale().groupSeparator();
  return separator.isEmpty() ? u',' : separator.at(0).unicode();
}

}  // namespace

QString Caption(int Column) {
  return Valid(Column) ? QCoreApplication::translate("ClientColumns", kColumns[Column].Caption)
                       : QString();
}

int InitialWidth(int Column) {
  return Valid(Column) ? kColumns[Column].Width : 0;
}

QString Key(int Column) {
  return Valid(Column) ? QString::fromLatin1(kColumns[Column].Key) : QString();
}

QString EndpointText(const TEndpoint& Endpoint) {
  return ToQString(Endpoint.IP) + QLatin1Char(':') + QString::number(Endpoint.Port);
}

QString IsoDateTime(TDateTime Value) {
  if (Value == 0) return {};
  // Day 0 of the scale is 1899-12-30, and the fraction is the time of day: 2.5 becomes an offset
  // of 216000000 ms.
  const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
  return epoch.addMSecs(static_cast<qint64>(std::llround(Value * kMsPerDay))).toString(Qt::ISODate);
}

QString TimeOfDay(TDateTime Value) {
  if (Value == 0) return {};
  // floor keeps the fraction from 0 up to 1 for negative values too; 2.75 leaves 0.75, which is
  // 64800000 ms or 18:00:00. A fraction just under 1 can round up to a full day, which the
  // remainder turns into midnight.
  const double fraction = Value - std::floor(Value);
  return QTime(0, 0)
      .addMSecs(static_cast<int>(std::lround(fraction * kMsPerDay)) % kMsPerDay)
      .toString(QStringLiteral("hh:mm:ss"));
}

QString Text(const TClientInfo& Client, TDateTime LastAnswer, int Column) {
  switch (Column) {
    case colName:
      return ToQString(EscapeOutsideText(Client.Name()));
    case colCPUSpeed:
      return ToQString(FormatCPUSpeed(Client.CPUSpeed(), ThousandsSeparator()));
    case colOSVersion:
      return ToQString(EscapeOutsideText(Client.OSVersion()));
    case colCurrentJob:
      return ToQString(EscapeOutsideText(Client.CurrentJob()));
    case colJobsDone:
      return QString::number(Client.NrJobsDone());
    case colLocation:
      return ToQString(EscapeOutsideText(Client.ExeLocation()));
    case colEndpoint:
      return EndpointText({Client.IPAddress(), Client.IPPort()});
    case colLastAnswer:
      return TimeOfDay(LastAnswer);
    default:
      return {};
  }
}

QVariant Value(const TClientInfo& Client, TDateTime LastAnswer, int Column) {
  // As text, 10 jobs would sort before 9, so these columns keep their numbers; the last answer
  // stays a day count.
  switch (Column) {
    case colCPUSpeed:
      return Client.CPUSpeed();
    case colJobsDone:
      return Client.NrJobsDone();
    case colLastAnswer:
      return LastAnswer;
    default:
      return Text(Client, LastAnswer, Column);
  }
}

}  // namespace ClientColumns
