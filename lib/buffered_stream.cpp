#include "lib/buffered_stream.h"

#include <algorithm>
#include <cstring>

#include "lib/stream_errors.h"
#include "lib/text.h"

TBufferedStream::TBufferedStream(TStream* aStream, bool bOwnsStream)
    : FBuffer(std::make_unique<uint8_t[]>(kBlockSize)), FStream(aStream) {
  if (aStream == nullptr) throw EStreamError("TBufferedStream.Create - parameter = nil");
  if (bOwnsStream) FOwnedStream.reset(aStream);
  bsResetBuffer();
}

TBufferedStream::TBufferedStream(std::unique_ptr<TStream> aStream)
    : TBufferedStream(aStream.get(), false) {
  FOwnedStream = std::move(aStream);
}

TBufferedStream::~TBufferedStream() {
  try {
    Flush();
  } catch (...) {
    // Nothing can be reported from here; Flush before destruction shows it.
  }
}

void TBufferedStream::bsResetBuffer() {
  FSize = FStream->Size();
  FBufCount = 0;
  FBufOfs = 0;
  SetBufPos(0);
  FDirty = false;
  UpdateReadable();
}

void TBufferedStream::Flush() {
  if (FDirty) bsWriteToStream();
}

void TBufferedStream::bsReadFromStream() {
  if (FStream->Seek(FBufOfs, TSeekOrigin::soBeginning) != FBufOfs) {
    throw EStreamError(
        Format("TBufferedStream.bsReadFromStream - unable to find buffer position %lld",
               static_cast<long long>(FBufOfs)));
  }
  FBufCount = std::max(FStream->Read(FBuffer.get(), FBufSize), 0);
  UpdateReadable();
}

void TBufferedStream::bsWriteToStream() {
  if (FStream->Seek(FBufOfs, TSeekOrigin::soBeginning) != FBufOfs) {
    throw EStreamError(
        Format("TBufferedStream.bsWriteToStream - unable to find buffer position %lld",
               static_cast<long long>(FBufOfs)));
  }
  if (FStream->Write(FBuffer.get(), FBufCount) < FBufCount)
    throw EStreamError("TBufferedStream.bsWriteToStream - writing stream failed");
  FDirty = false;
}

int32_t TBufferedStream::Read(void* Buffer, int32_t Count) {
  if (FStream == nullptr) throw EStreamError("TBufferedStream.Read - source stream not assigned");
  // 1. Never beyond the end as seen through the buffer.
  const int64_t limited = std::min<int64_t>(Count, FSize - (FBufOfs + BufPos()));
  if (limited <= 0) return 0;
  auto* out = static_cast<uint8_t*>(Buffer);
  int32_t wanted = static_cast<int32_t>(limited);
  // 2. The rest of the current block.
  if (FBufCount == 0) bsReadFromStream();
  const int32_t position = BufPos();
  int32_t n = std::clamp(FBufCount - position, 0, wanted);
  std::memcpy(out, FBuffer.get() + position, static_cast<size_t>(n));
  SetBufPos(position + n);
  out += n;
  wanted -= n;
  // 3. Block after block.
  while (wanted > 0) {
    if (FDirty) bsWriteToStream();
    SetBufPos(0);
    FBufOfs += FBufSize;
    bsReadFromStream();
    // The underlying stream shrank behind our back: stop instead of
    // spinning on empty blocks.
    if (FBufCount == 0) break;
    n = std::min(wanted, FBufCount);
    std::memcpy(out, FBuffer.get(), static_cast<size_t>(n));
    SetBufPos(n);
    out += n;
    wanted -= n;
  }
  return static_cast<int32_t>(limited) - wanted;
}

bool TBufferedStream::ReadExactAcrossBlocks(void* Buffer, int32_t Count) {
  const int64_t start = FBufOfs + BufPos();
  if (Count < 0 || Count > FSize - start) return false;
  if (Read(Buffer, Count) == Count) return true;
  // The underlying stream shrank behind our back: as if nothing was read.
  Seek(start, TSeekOrigin::soBeginning);
  return false;
}

void TBufferedStream::PutIntoBuffer(const uint8_t* Source, int32_t Count) {
  const int32_t end = BufPos() + Count;
  std::memcpy(FBuffer.get() + BufPos(), Source, static_cast<size_t>(Count));
  if (Count > 0) FDirty = true;
  SetBufPos(end);
  if (end > FBufCount) {
    FBufCount = end;
    // Past the valid bytes is past the end, except when the block could not
    // be read (a write-only stream): then the size must not shrink.
    FSize = std::max(FSize, FBufOfs + end);
  }
  UpdateReadable();
}

int32_t TBufferedStream::Write(const void* Buffer, int32_t Count) {
  if (FStream == nullptr) throw EStreamError("TBufferedStream.Write - target stream not assigned");
  if (Count <= 0) return 0;
  const auto* in = static_cast<const uint8_t*>(Buffer);
  // 1. Into the current block, read first so that bytes around the write
  // are kept.
  if (FBufCount == 0) bsReadFromStream();
  int32_t n = std::min(Count, FBufSize - BufPos());
  PutIntoBuffer(in, n);
  int32_t remaining = Count - n;
  in += n;
  // 2. Block after block; a block beyond the end starts empty.
  while (remaining > 0) {
    bsWriteToStream();
    SetBufPos(0);
    FBufOfs += FBufSize;
    if (FBufOfs < FSize) {
      bsReadFromStream();
    } else {
      FBufCount = 0;
      UpdateReadable();
    }
    n = std::min(remaining, FBufSize);
    PutIntoBuffer(in, n);
    remaining -= n;
    in += n;
  }
  return Count;
}

int64_t TBufferedStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  if (FStream == nullptr) throw EStreamError("TBufferedStream.Seek - source stream not assigned");
  const int64_t current = FBufOfs + BufPos();
  if (Offset == 0 && Origin == TSeekOrigin::soCurrent) return current;
  int64_t target = 0;
  switch (Origin) {
    case TSeekOrigin::soBeginning:
      target = Offset;
      break;
    case TSeekOrigin::soCurrent:
      target = Offset + current;
      break;
    case TSeekOrigin::soEnd:
      target = Offset + FSize;
      break;
    default:
      throw EStreamError("TBufferedStream.Seek - origin not supported");
  }
  target = std::clamp<int64_t>(target, 0, FSize);
  const int64_t blockStart = target / FBufSize * FBufSize;
  if (blockStart != FBufOfs) {
    if (FDirty) bsWriteToStream();
    FBufOfs = blockStart;
    FBufCount = 0;  // read on the next transfer
    UpdateReadable();
  }
  SetBufPos(static_cast<int32_t>(target - FBufOfs));
  return target;
}

void TBufferedStream::SetSize(int64_t NewSize) {
  if (NewSize == FSize) return;
  if (FDirty) bsWriteToStream();
  FStream->SetSize(NewSize);
  const int64_t position = FBufOfs + BufPos();
  bsResetBuffer();
  Seek(std::min(NewSize, position), TSeekOrigin::soBeginning);
}
