#include "lib/memory_stream.h"

#include <algorithm>
#include <cstring>

int32_t TMemoryStream::Write(const void* Buffer, int32_t Count) {
  if (Count <= 0) return 0;
  if (FPosition == Size()) {
    // Appended without first filling the new room with zeros.
    const auto* bytes = static_cast<const uint8_t*>(Buffer);
    FData.insert(FData.end(), bytes, bytes + Count);
    FPosition += Count;
    return Count;
  }
  const int64_t end = FPosition + Count;
  if (end > Size()) FData.resize(static_cast<size_t>(end));
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = end;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t target = Offset;
  if (Origin == TSeekOrigin::soCurrent) target += FPosition;
  if (Origin == TSeekOrigin::soEnd) target += Size();
  FPosition = std::max<int64_t>(target, 0);
  return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  FData.resize(static_cast<size_t>(std::max<int64_t>(NewSize, 0)));
  FPosition = std::min(FPosition, Size());
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::Reserve(int64_t Bytes) {
  if (Bytes > 0) FData.reserve(static_cast<size_t>(Bytes));
}
