#include "catalogue/model/value_block.h"

#include <algorithm>

#include "lib/stream_errors.h"
#include "lib/text.h"

namespace {
// One transfer moves at most this many bytes (the stream interface counts
// in 32-bit integers).
constexpr size_t kMaxTransfer = size_t{1} << 30;
}  // namespace

TValueBlock& TValueBlock::Scratch() {
  thread_local TValueBlock block;
  return block;
}

void TValueBlock::WriteBytes(TStream& AStream, const void* Data, size_t Bytes) {
  const auto* bytes = static_cast<const uint8_t*>(Data);
  size_t done = 0;
  while (done < Bytes) {
    const auto chunk = static_cast<int32_t>(std::min(Bytes - done, kMaxTransfer));
    const int32_t written = AStream.Write(bytes + done, chunk);
    if (written != chunk)
      throw EWriteError(Format("Expected %d bytes but %d are written.", chunk, written));
    done += static_cast<size_t>(chunk);
  }
}
