#pragma once

#include <cstdint>

// Whether the levels entered for an entry are A-weighted or linear. Stored
// in the file as an Integer; the fixed underlying type keeps any stored value
// representable, so that a file reads and writes back unchanged.
enum TResultType : int32_t {
  mtAWeighted = 0,
  mtLinear = 1,
};
