#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "lib/date_time.h"
#include "servermanager/core/endpoint.h"

class TClientInfo;

// The columns of the client list, shared by the window and the command
// line: the six of the list view, then the endpoint and the last answer.
namespace ClientColumns {

enum TColumn {
  colName,
  colCPUSpeed,
  colOSVersion,
  colCurrentJob,
  colJobsDone,
  colLocation,
  colEndpoint,
  colLastAnswer,
  kCount
};

// The caption of each column, in the user's language.
QString Caption(int Column);
// Width of each column at first start, pixels.
int InitialWidth(int Column);
// A short name of each column for machine-readable output ("name", "cpu_mhz", ...).
QString Key(int Column);
// The text a column shows for a client that last answered at LastAnswer
// (0: never).
// The texts a client sent come escaped (control characters as "\xNN").
QString Text(const TClientInfo& Client, TDateTime LastAnswer, int Column);
// The value a column sorts and exports by: numbers as numbers, texts as texts.
QVariant Value(const TClientInfo& Client, TDateTime LastAnswer, int Column);
// "address:port".
QString EndpointText(const TEndpoint& Endpoint);
// The date-time as ISO 8601 local time ("2026-12-31T09:04:02"); empty for 0.
QString IsoDateTime(TDateTime Value);
// Clock time of day of a date-time, "hh:mm:ss"; empty for 0.
QString TimeOfDay(TDateTime Value);

}  // namespace ClientColumns
