/*
 * Builds a size, exact transfers and a copy between streams on the Read, Write and Seek of the
 * concrete stream.
 */
#include "lib/stream.h"

#include <algorithm>
#include <vector>

#include "lib/stream_errors.h"

int64_t TStream::Size() {
  const int64_t pos = Seek(0, TSeekOrigin::soCurrent);
  const int64_t end = Seek(0, TSeekOrigin::soEnd);
  // Measuring moved the position, so it is put back.
  Seek(pos, TSeekOrigin::soBeginning);
  return end;
}

void TStream::ReadBuffer(void* Buffer, int32_t Count) {
  if (Count != 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int32_t Count) {
  if (Count != 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
  // Size restores the position it finds, so the copy still starts at 0.
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  constexpr int64_t kBlockSize = 1 << 16;
  std::vector<char> block(static_cast<size_t>(std::min(Count, kBlockSize)));
  int64_t left = Count;
  while (left > 0) {
    // 150000 bytes go as 65536, 65536 and 18928.
    const auto n = static_cast<int32_t>(std::min(left, kBlockSize));
    Source.ReadBuffer(block.data(), n);
    WriteBuffer(block.data(), n);
    left -= n;
  }
  return Count;
}
