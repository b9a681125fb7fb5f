#include "lib/write_buffer.h"

#include "lib/stream_errors.h"

namespace {

constexpr char kOnlyForward[] = "TWriteBuffer: only the current position can be sought";
constexpr char kShortWrite[] = "TWriteBuffer: the target took a write short";

}  // namespace

TWriteBuffer::TWriteBuffer(TStream& ATarget, bool PassLargeWrites)
    : FTarget(ATarget), FBlock(new uint8_t[kBlockBytes]), FPassLargeWrites(PassLargeWrites) {}

int32_t TWriteBuffer::Read(void*, int32_t) {
  throw EStreamError("TWriteBuffer: a write buffer cannot be read");
}

bool TWriteBuffer::Drain() {
  if (FFailed) return false;
  if (FUsed == 0) return true;
  const int32_t taken = FTarget.Write(FBlock.get(), FUsed);
  if (taken != FUsed) {
    FFailed = true;
    return false;
  }
  FWritten += FUsed;
  FUsed = 0;
  return true;
}

int32_t TWriteBuffer::Write(const void* Buffer, int32_t Count) {
  if (Count <= 0 || FFailed) return 0;
  const bool passed = FPassLargeWrites && Count >= kLargeWriteBytes;
  if (!passed && PutInBlock(Buffer, Count)) return Count;
  if (!Drain()) return 0;
  if (!passed && PutInBlock(Buffer, Count)) return Count;
  // Passed on, or larger than a block: straight to the target.
  const int32_t taken = FTarget.Write(Buffer, Count);
  if (taken != Count) {
    FFailed = true;
    return 0;
  }
  FWritten += Count;
  return Count;
}

int64_t TWriteBuffer::Seek(int64_t Offset, TSeekOrigin Origin) {
  const int64_t here = Size();
  const int64_t target = Origin == TSeekOrigin::soBeginning ? Offset : here + Offset;
  if (target != here) throw EStreamError(kOnlyForward);
  return here;
}

void TWriteBuffer::SetSize(int64_t NewSize) {
  if (NewSize != Size()) throw EStreamError(kOnlyForward);
}

void TWriteBuffer::Flush() {
  if (!Drain()) throw EWriteError(kShortWrite);
}
