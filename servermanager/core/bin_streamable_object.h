#pragma once

#include "lib/binary_streamer.h"
#include "lib/stream.h"

// Base of objects that write themselves to a stream and read themselves back
// through their own binary streamer. The base versions only attach the
// streamer at the stream's current position; reading then reports success.
// Not copyable: the streamer refers to the stream of the last operation.
class TBinStreamableObject {
 public:
  TBinStreamableObject() = default;
  virtual ~TBinStreamableObject() = default;
  TBinStreamableObject(const TBinStreamableObject&) = delete;
  TBinStreamableObject& operator=(const TBinStreamableObject&) = delete;

  // Never throws; false when the stream does not hold a readable record.
  virtual bool ReadFromStream(TStream& AStream);
  virtual void WriteToStream(TStream& AStream);

 protected:
  TBinaryStreamer& Streamer() { return FStreamer; }

 private:
  TBinaryStreamer FStreamer;
};
