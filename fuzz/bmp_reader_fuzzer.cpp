// Reads a bitmap from arbitrary bytes. A refused bitmap must say why and
// leave the picture empty; an accepted one must have the size it claims,
// stay within the input and survive writing and reading back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/model/bmp_codec.h"
#include "catalogue/model/picture.h"
#include "lib/memory_stream.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
// Pictures up to this many pixels are also written and read back; larger
// ones (RLE data can describe 2^25 pixels in a few bytes) only take the
// reader's checks, so that the run stays at the reader's own speed.
constexpr size_t kMaxRoundTripPixels = size_t{1} << 18;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemoryStream stream(std::vector<uint8_t>(Data, Data + Size));
  TPicture picture;
  std::string error;
  if (!TBmpCodec::ReadBitmap(stream, picture, error)) {
    if (error.empty() || !picture.Empty() || !picture.Pixels().empty()) __builtin_trap();
    return 0;
  }
  if (picture.Width() < 0 || picture.Height() < 0 || picture.Width() > TBmpCodec::kMaxDimension ||
      picture.Height() > TBmpCodec::kMaxDimension ||
      picture.Pixels().size() !=
          static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height()) ||
      stream.Position() > stream.Size())
    __builtin_trap();
  for (uint32_t pixel : picture.Pixels())
    if ((pixel & kOpaque) != kOpaque) __builtin_trap();

  if (picture.Pixels().size() > kMaxRoundTripPixels) return 0;

  const std::vector<uint8_t> encoded = TBmpCodec::EncodeBitmap(picture);
  if (static_cast<int64_t>(encoded.size()) != TBmpCodec::EncodedSize(picture)) __builtin_trap();
  TMemoryStream again(encoded);
  TPicture reread;
  if (!TBmpCodec::ReadBitmap(again, reread, error) || again.Position() != again.Size())
    __builtin_trap();
  // An empty picture reads back as an empty one of either shape.
  if (picture.Empty() ? !reread.Empty() : !(reread == picture)) __builtin_trap();
  return 0;
}
