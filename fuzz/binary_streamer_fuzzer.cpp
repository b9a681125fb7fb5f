// Reads every kind of value from arbitrary bytes, in an order the input
// chooses, in both string modes: the streamer must never crash, never read
// outside the stream and never allocate more than the stream could hold.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t ops = Data[0];
  TMemoryStream stream(std::vector<uint8_t>(Data + 1, Data + Size));
  TBinaryStreamer streamer(&stream);
  streamer.SetANSI((ops & 1) != 0);
  for (int step = 0; step < 64 && stream.Position() < stream.Size(); ++step) {
    switch ((ops + step) % 9) {
      case 0:
        streamer.StreamInteger();
        break;
      case 1:
        streamer.StreamInt64();
        break;
      case 2:
        streamer.StreamDouble();
        break;
      case 3:
        streamer.StreamBoolean();
        break;
      case 4:
        streamer.StreamString();
        break;
      case 5: {
        std::vector<std::u16string> lines;
        streamer.ReadStrings(lines);
        break;
      }
      case 6: {
        int32_t version = 0;
        streamer.ReadHeader(u"HEADER", version);
        break;
      }
      case 7:
        streamer.ReadEndMarker();
        break;
      default: {
        auto blob = streamer.ReadBlob();
        if (blob->Size() > stream.Size()) __builtin_trap();
        break;
      }
    }
    if (streamer.ErrorEncountered()) streamer.ErrorMessage();
  }
  return 0;
}
