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

void TValueBlock::WriteTo(TStream& AStream) const {
  size_t done = 0;
  while (done < FPut) {
    const auto chunk = static_cast<int32_t>(std::min(FPut - done, kMaxTransfer));
    const int32_t written = AStream.Write(FData.data() + done, chunk);
    if (written != chunk)
      throw EWriteError(Format("Expected %d bytes but %d are written.", chunk, written));
    done += static_cast<size_t>(chunk);
  }
}
