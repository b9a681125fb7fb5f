#pragma once

#include <cstdint>

// Date and time as stored in every file and message: days since
// 30 December 1899 00:00, the fraction being the time of day.
using TDateTime = double;

struct TDateParts {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
};

TDateTime EncodeDate(int Year, int Month, int Day);
// The calendar date of a date-time (the fraction is dropped; dates before
// the epoch are handled as the fraction counting forwards within the day).
TDateParts DecodeDate(TDateTime Value);
// The current local date (time of day 0).
TDateTime Date();
// The current local date and time.
TDateTime Now();
