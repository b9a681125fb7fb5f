#pragma once

// Numbers with meaning shared by every entry class and by the layers above.

// The mark of an unset level, point wind speed, power value or LAeq. A level
// counts when it is above this value; lists and reports show it as "--".
inline constexpr double kNoValue = -200.0;
inline constexpr int kNoPower = -200;  // kW; unset electrical power

// Wind speeds of the per-speed arrays, m/s (the array index is the speed).
inline constexpr int kMinWindSpeed = 1;
inline constexpr int kMaxWindSpeed = 25;
inline constexpr int kWindSpeedCount = kMaxWindSpeed - kMinWindSpeed + 1;

// Spectrum sizes: octave bands 31.5 Hz .. 8 kHz, one-third-octave bands
// 25 Hz .. 10 kHz. Every size other than the octave size is treated as
// one-third octave.
inline constexpr int kOctaveBandCount = 9;
inline constexpr int kThirdOctaveBandCount = 27;

// What the editor and the table import accept for a product entry's values.
inline constexpr double kMaxEnteredLw = 200.0;  // dB(A); the smallest is 0
inline constexpr int kMaxEnteredPower = 99999;  // kW; the smallest is 0

// Operating modes a product entry may have (the editor offers 1 to 6).
inline constexpr int kMaxModes = 6;
