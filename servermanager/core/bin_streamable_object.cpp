#include "servermanager/core/bin_streamable_object.h"

bool TBinStreamableObject::ReadFromStream(TStream& AStream) {
  FStreamer.StartStreaming(&AStream);
  return true;
}

void TBinStreamableObject::WriteToStream(TStream& AStream) {
  FStreamer.StartStreaming(&AStream);
}
