/*
 * Keeps a byte vector and a window of raw pointers into it in step. The position is not stored as
 * a number but worked out from the window and the distance past the end, so a method that keeps it
 * reads it before changing the vector and calls MoveTo afterwards.
 */
#include "lib/memory_stream.h"

#include <algorithm>
#include <cstring>

TMemoryStream::TMemoryStream(TMemoryStream&& Other) noexcept { *this = std::move(Other); }

TMemoryStream& TMemoryStream::operator=(const TMemoryStream& Other) {
  if (this != &Other) {
    FData = Other.FData;
    MoveTo(Other.CurrentPosition());
  }
  return *this;
}

TMemoryStream& TMemoryStream::operator=(TMemoryStream&& Other) noexcept {
  if (this != &Other) {
    const int64_t position = Other.CurrentPosition();
    FData = std::move(Other.FData);
    MoveTo(position);
    // The standard leaves a moved-from vector's content open, so Other is emptied and its window
    // set anew.
    Other.FData.clear();
    Other.MoveTo(0);
  }
  return *this;
}

void TMemoryStream::MoveTo(int64_t Position) {
  const uint8_t* data = FData.data();
  const auto size = static_cast<int64_t>(FData.size());
  // With 10 bytes and Position 14, within is 10, Next equals End and FPastEnd is 4;
  // CurrentPosition then gives 14 again.
  const int64_t within = std::min(Position, size);
  FWindow.Next = data + within;
  FWindow.End = data + size;
  FPastEnd = Position - within;
}

int32_t TMemoryStream::Write(const void* Buffer, int32_t Count) {
  if (Count <= 0) return 0;
  const int64_t position = CurrentPosition();
  if (position == Size()) {
    // Appended without first filling the new room with zeros.
    const auto* bytes = static_cast<const uint8_t*>(Buffer);
    FData.insert(FData.end(), bytes, bytes + Count);
    MoveTo(position + Count);
    return Count;
  }
  const int64_t end = position + Count;
  if (end > Size()) FData.resize(static_cast<size_t>(end));
  std::memcpy(FData.data() + position, Buffer, static_cast<size_t>(Count));
  MoveTo(end);
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t target = Offset;
  if (Origin == TSeekOrigin::soCurrent) target += CurrentPosition();
  if (Origin == TSeekOrigin::soEnd) target += Size();
  target = std::max<int64_t>(target, 0);
  MoveTo(target);
  return target;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  const int64_t position = CurrentPosition();
  FData.resize(static_cast<size_t>(std::max<int64_t>(NewSize, 0)));
  // A position beyond the new size is pulled back to the end, whereas Seek lets it stand there.
  MoveTo(std::min(position, Size()));
}

void TMemoryStream::Clear() {
  FData.clear();
  MoveTo(0);
}

void TMemoryStream::Reserve(int64_t Bytes) {
  if (Bytes <= 0) return;
  const int64_t position = CurrentPosition();
  FData.reserve(static_cast<size_t>(Bytes));
  MoveTo(position);
}
