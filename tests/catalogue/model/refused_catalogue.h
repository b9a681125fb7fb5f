#pragma once

// A catalogue file its reader refuses: version 1.1, one entry with 255 note
// lines (the old layout allows fewer).

#include <cstdint>
#include <vector>

#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"

inline std::vector<uint8_t> RefusedVersion11Catalogue() {
  TMemoryStream bytes;
  TBinaryStreamer fs(&bytes);
  fs.SetStreamDouble(1.1);
  fs.SetStreamString(u"Alt");
  fs.SetStreamInteger(1);
  for (int s = 0; s < 3; ++s) fs.SetStreamString(u"x");
  fs.SetStreamDouble(65.0);
  fs.SetStreamInteger(3);
  fs.SetStreamInteger(25);
  fs.SetStreamDouble(0.05);
  fs.SetStreamInteger(1);
  fs.SetStreamInteger(0);
  for (int b = 0; b < 9; ++b) fs.SetStreamDouble(-10.0);
  fs.SetStreamBoolean(false);
  fs.SetStreamDouble(40000.0);
  fs.SetStreamInteger(255);
  fs.WriteEndMarker();
  return bytes.Bytes();
}
