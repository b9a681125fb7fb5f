#include "catalogue/model/bmp_codec.h"

#include <algorithm>
#include <array>
#include <bit>

#include "lib/stream_errors.h"

namespace {

constexpr uint16_t kSignature = 0x4D42;  // "BM"
constexpr int64_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;  // OS/2 BITMAPCOREHEADER
constexpr uint32_t kInfoHeaderBytes = 40;  // BITMAPINFOHEADER
constexpr uint32_t kV2InfoHeaderBytes = 52;
constexpr uint32_t kMaxInfoHeaderBytes = 124;  // BITMAPV5HEADER
constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kOpaque = 0xFF000000;
// Most pixels an RLE picture may have (128 MB of pixels). RLE data describe
// large areas in few bytes, so the dimension limit alone does not bound
// memory. Uncompressed pictures need no such bound: their pixel data must be
// in the stream, and every picture the writer produces (up to kMaxDimension
// in both directions) has to read back.
constexpr int64_t kMaxRlePixelCount = int64_t{1} << 25;
// Most pixels an RLE picture may have per byte of its data. A run code of 2
// bytes paints at most 255 pixels, but the codes that skip pixels (end of
// line, delta, end of bitmap) could claim the largest picture in a few bytes,
// and a small catalogue of such pictures would take gigabytes. The bound
// leaves room for real pictures that skip blank areas line by line.
constexpr int64_t kMaxRlePixelsPerByte = 1024;
constexpr int kWrittenBitCount = 24;

uint16_t Get16(const uint8_t* P) {
  return static_cast<uint16_t>(P[0] | (P[1] << 8));
}
uint32_t Get32(const uint8_t* P) {
  return static_cast<uint32_t>(P[0]) | (static_cast<uint32_t>(P[1]) << 8) |
         (static_cast<uint32_t>(P[2]) << 16) | (static_cast<uint32_t>(P[3]) << 24);
}
void Put16(std::vector<uint8_t>& Out, uint32_t Value) {
  Out.push_back(static_cast<uint8_t>(Value));
  Out.push_back(static_cast<uint8_t>(Value >> 8));
}
void Put32(std::vector<uint8_t>& Out, uint32_t Value) {
  Put16(Out, Value & 0xFFFF);
  Put16(Out, Value >> 16);
}

uint32_t Rgb(uint32_t R, uint32_t G, uint32_t B) {
  return kOpaque | (R << 16) | (G << 8) | B;
}

// One colour channel of a bit-field pixel, scaled to 0..255.
struct TChannel {
  uint32_t Mask = 0;
  int Shift = 0;
  uint32_t Max = 0;

  explicit TChannel(uint32_t AMask) : Mask(AMask) {
    if (Mask == 0) return;
    Shift = std::countr_zero(Mask);
    Max = Mask >> Shift;
  }
  uint32_t Value(uint32_t Pixel) const {
    if (Max == 0) return 0;
    const uint64_t v = (Pixel & Mask) >> Shift;
    return static_cast<uint32_t>((v * 255 + Max / 2) / Max);
  }
};

// Reads exactly Count bytes; false when the stream holds fewer.
bool ReadExact(TStream& AStream, uint8_t* Buffer, int64_t Count) {
  while (Count > 0) {
    const auto chunk = static_cast<int32_t>(std::min<int64_t>(Count, int64_t{1} << 30));
    const int32_t got = AStream.Read(Buffer, chunk);
    if (got != chunk) return false;
    Buffer += got;
    Count -= got;
  }
  return true;
}

struct TLayout {
  int64_t Width = 0;
  int64_t Height = 0;  // rows; always positive here
  bool TopDown = false;
  int BitCount = 0;
  uint32_t Compression = kRgb;
  uint32_t SizeImage = 0;
  std::vector<uint32_t> Palette;
  uint32_t Masks[3] = {0, 0, 0};
  int32_t XPelsPerMeter = 0;  // resolution; not in the OS/2 core header
  int32_t YPelsPerMeter = 0;
};

// Decodes RLE8 or RLE4 data into APicture (rows bottom-up unless the header
// said otherwise, which RLE does not allow); with no picture it only finds
// the end. Returns the bytes used up to and including the end-of-bitmap code;
// Complete says whether that code was met.
size_t DecodeRle(const std::vector<uint8_t>& Data, const TLayout& L, TPicture* APicture,
                 bool& Complete) {
  const bool four = L.Compression == kRle4;
  auto color = [&L](uint32_t Index) {
    return Index < L.Palette.size() ? L.Palette[Index] : kOpaque;
  };
  int64_t x = 0;
  int64_t y = 0;  // from the bottom
  auto put = [&](uint32_t Index) {
    if (APicture != nullptr && x < L.Width && y < L.Height)
      APicture->SetPixel(static_cast<int>(x), static_cast<int>(L.Height - 1 - y), color(Index));
    ++x;
  };
  size_t i = 0;
  Complete = false;
  while (i + 1 < Data.size() && y < L.Height) {
    const uint8_t count = Data[i];
    const uint8_t value = Data[i + 1];
    i += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k)
        put(four ? ((k & 1) == 0 ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      Complete = true;
      return i;
    } else if (value == 2) {  // move right and up
      if (i + 1 >= Data.size()) break;
      x += Data[i];
      y += Data[i + 1];
      i += 2;
    } else {  // a run of literal pixels, padded to 16 bits
      const size_t bytes = four ? (value + 1u) / 2u : value;
      const size_t padded = (bytes + 1u) & ~size_t{1};
      if (i + bytes > Data.size()) break;
      for (int k = 0; k < value; ++k) {
        const uint8_t b = Data[i + static_cast<size_t>(four ? k / 2 : k)];
        put(four ? ((k & 1) == 0 ? b >> 4 : b & 0x0F) : b);
      }
      i += std::min(padded, Data.size() - i);
    }
  }
  // The end of the picture counts as the end of the bitmap: many writers stop
  // after the last line.
  if (y >= L.Height) Complete = true;
  return std::min(i, Data.size());
}

void DecodeUncompressed(const uint8_t* Data, const TLayout& L, TPicture& APicture) {
  const int64_t stride = ((L.Width * L.BitCount + 31) / 32) * 4;
  uint32_t masks[3] = {L.Masks[0], L.Masks[1], L.Masks[2]};
  if (L.Compression == kRgb && L.BitCount == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  } else if (L.Compression == kRgb && L.BitCount == 32) {
    masks[0] = 0xFF0000;
    masks[1] = 0x00FF00;
    masks[2] = 0x0000FF;
  }
  const TChannel red(masks[0]), green(masks[1]), blue(masks[2]);
  auto color = [&L](uint32_t Index) {
    return Index < L.Palette.size() ? L.Palette[Index] : kOpaque;
  };
  for (int64_t row = 0; row < L.Height; ++row) {
    const uint8_t* line = Data + row * stride;
    const int y = static_cast<int>(L.TopDown ? row : L.Height - 1 - row);
    for (int64_t x = 0; x < L.Width; ++x) {
      uint32_t pixel = 0;
      switch (L.BitCount) {
        case 1:
          pixel = color((line[x / 8] >> (7 - x % 8)) & 1);
          break;
        case 4:
          pixel = color((x & 1) == 0 ? line[x / 2] >> 4 : line[x / 2] & 0x0F);
          break;
        case 8:
          pixel = color(line[x]);
          break;
        case 16: {
          const uint32_t v = Get16(line + x * 2);
          pixel = Rgb(red.Value(v), green.Value(v), blue.Value(v));
          break;
        }
        case 24:
          pixel = Rgb(line[x * 3 + 2], line[x * 3 + 1], line[x * 3]);
          break;
        default: {  // 32
          const uint32_t v = Get32(line + x * 4);
          pixel = Rgb(red.Value(v), green.Value(v), blue.Value(v));
          break;
        }
      }
      APicture.SetPixel(static_cast<int>(x), y, pixel);
    }
  }
}

bool Fail(std::string& AError, TPicture& APicture, const char* Message) {
  AError = Message;
  APicture.Clear();
  return false;
}

}  // namespace

bool TBmpCodec::ReadBitmap(TStream& AStream, TPicture& APicture, std::string& AError) {
  AError.clear();
  const int64_t start = AStream.Position();
  const int64_t left = AStream.Size() - start;

  // File header and the size of the info header.
  std::array<uint8_t, kFileHeaderBytes + 4> head{};
  if (left < static_cast<int64_t>(head.size()) || !ReadExact(AStream, head.data(), head.size()))
    return Fail(AError, APicture, "The picture is cut short.");
  if (Get16(head.data()) != kSignature) return Fail(AError, APicture, "The picture is no bitmap.");
  const uint32_t fileSize = Get32(head.data() + 2);
  const uint32_t pixelOffset = Get32(head.data() + 10);
  const uint32_t headerSize = Get32(head.data() + 14);
  if (headerSize != kCoreHeaderBytes &&
      (headerSize < kInfoHeaderBytes || headerSize > kMaxInfoHeaderBytes))
    return Fail(AError, APicture, "The picture has an unknown bitmap header.");
  if (kFileHeaderBytes + headerSize > left)
    return Fail(AError, APicture, "The picture is cut short.");
  std::vector<uint8_t> info(headerSize);
  std::copy(head.begin() + kFileHeaderBytes, head.end(), info.begin());
  if (!ReadExact(AStream, info.data() + 4, headerSize - 4))
    return Fail(AError, APicture, "The picture is cut short.");

  TLayout L;
  int paletteEntryBytes = 4;
  uint32_t colorsUsed = 0;
  if (headerSize == kCoreHeaderBytes) {
    L.Width = Get16(info.data() + 4);
    L.Height = Get16(info.data() + 6);
    L.BitCount = Get16(info.data() + 10);
    paletteEntryBytes = 3;
  } else {
    L.Width = static_cast<int32_t>(Get32(info.data() + 4));
    const auto height = static_cast<int32_t>(Get32(info.data() + 8));
    L.TopDown = height < 0;
    L.Height = L.TopDown ? -static_cast<int64_t>(height) : height;
    L.BitCount = Get16(info.data() + 14);
    L.Compression = Get32(info.data() + 16);
    L.SizeImage = Get32(info.data() + 20);
    L.XPelsPerMeter = static_cast<int32_t>(Get32(info.data() + 24));
    L.YPelsPerMeter = static_cast<int32_t>(Get32(info.data() + 28));
    colorsUsed = Get32(info.data() + 32);
    if (headerSize >= kV2InfoHeaderBytes)
      for (int c = 0; c < 3; ++c) L.Masks[c] = Get32(info.data() + 40 + 4 * c);
  }
  if (L.Width < 0 || L.Width > kMaxDimension || L.Height > kMaxDimension)
    return Fail(AError, APicture, "The picture is larger than 16384 x 16384 pixels.");
  const bool valid =
      (L.Compression == kRgb && (L.BitCount == 1 || L.BitCount == 4 || L.BitCount == 8 ||
                                 L.BitCount == 16 || L.BitCount == 24 || L.BitCount == 32)) ||
      (L.Compression == kRle8 && L.BitCount == 8 && !L.TopDown) ||
      (L.Compression == kRle4 && L.BitCount == 4 && !L.TopDown) ||
      (L.Compression == kBitFields && (L.BitCount == 16 || L.BitCount == 32));
  if (!valid) return Fail(AError, APicture, "The picture's bitmap format is not supported.");
  const bool rle = L.Compression == kRle8 || L.Compression == kRle4;
  if (rle && L.Width * L.Height > kMaxRlePixelCount)
    return Fail(AError, APicture, "The picture has too many pixels.");

  // Bit-field masks behind a plain info header, then the palette.
  int64_t offset = kFileHeaderBytes + headerSize;
  if (L.Compression == kBitFields && headerSize < kV2InfoHeaderBytes) {
    std::array<uint8_t, 12> masks{};
    if (offset + 12 > left || !ReadExact(AStream, masks.data(), masks.size()))
      return Fail(AError, APicture, "The picture is cut short.");
    for (int c = 0; c < 3; ++c) L.Masks[c] = Get32(masks.data() + 4 * c);
    offset += 12;
  }
  if (L.BitCount <= 8) {
    const uint32_t full = 1u << L.BitCount;
    const uint32_t count = colorsUsed == 0 || colorsUsed > full ? full : colorsUsed;
    const int64_t bytes = static_cast<int64_t>(count) * paletteEntryBytes;
    if (offset + bytes > left) return Fail(AError, APicture, "The picture is cut short.");
    std::vector<uint8_t> palette(static_cast<size_t>(bytes));
    if (!ReadExact(AStream, palette.data(), bytes))
      return Fail(AError, APicture, "The picture is cut short.");
    for (uint32_t c = 0; c < count; ++c) {
      const uint8_t* p = palette.data() + static_cast<size_t>(c) * paletteEntryBytes;
      L.Palette.push_back(Rgb(p[2], p[1], p[0]));
    }
    offset += bytes;
  }
  // The pixel data start at the file header's offset when it lies behind the
  // headers and the palette (a larger palette may stand between).
  if (pixelOffset >= offset) offset = pixelOffset;
  if (offset > left) return Fail(AError, APicture, "The picture is cut short.");

  AStream.SetPosition(start + offset);

  int64_t dataBytes = 0;
  if (rle) {
    // The data size is in the header; when it is missing the data run to
    // their end-of-bitmap code, which is searched in growing blocks.
    std::vector<uint8_t> data;
    bool complete = false;
    if (L.SizeImage > 0) {
      if (offset + L.SizeImage > left)
        return Fail(AError, APicture, "The picture claims more bytes than the file holds.");
      data.resize(L.SizeImage);
      if (!ReadExact(AStream, data.data(), L.SizeImage))
        return Fail(AError, APicture, "The picture is cut short.");
      dataBytes = L.SizeImage;
    } else {
      int64_t block = 4096;
      for (;;) {
        const int64_t want = std::min(block, left - offset);
        const size_t had = data.size();
        if (static_cast<int64_t>(had) < want) {
          data.resize(static_cast<size_t>(want));
          if (!ReadExact(AStream, data.data() + had, want - static_cast<int64_t>(had)))
            return Fail(AError, APicture, "The picture is cut short.");
        }
        dataBytes = static_cast<int64_t>(DecodeRle(data, L, nullptr, complete));
        if (complete || want >= left - offset) break;
        block *= 2;
      }
      if (!complete) return Fail(AError, APicture, "The picture's data have no end.");
    }
    // The picture is made only once its data are known to describe it.
    if (L.Width * L.Height > kMaxRlePixelsPerByte * dataBytes)
      return Fail(AError, APicture, "The picture's data are too short for its size.");
    APicture.SetSize(static_cast<int>(L.Width), static_cast<int>(L.Height), kOpaque);
    if (!L.Palette.empty())
      std::fill(APicture.Pixels().begin(), APicture.Pixels().end(), L.Palette[0]);
    DecodeRle(data, L, &APicture, complete);
  } else {
    const int64_t stride = ((L.Width * L.BitCount + 31) / 32) * 4;
    dataBytes = stride * L.Height;
    if (offset + dataBytes > left)
      return Fail(AError, APicture, "The picture claims more bytes than the file holds.");
    std::vector<uint8_t> data(static_cast<size_t>(dataBytes));
    if (!ReadExact(AStream, data.data(), dataBytes))
      return Fail(AError, APicture, "The picture is cut short.");
    APicture.SetSize(static_cast<int>(L.Width), static_cast<int>(L.Height), kOpaque);
    DecodeUncompressed(data.data(), L, APicture);
  }

  APicture.SetResolution(L.XPelsPerMeter, L.YPelsPerMeter);

  // The bitmap ends where the file header says when that is consistent,
  // otherwise behind the pixel data.
  const int64_t end = fileSize >= offset + dataBytes && fileSize <= left
                          ? static_cast<int64_t>(fileSize)
                          : offset + dataBytes;
  AStream.SetPosition(start + end);
  return true;
}

int64_t TBmpCodec::EncodedSize(const TPicture& APicture) {
  const int64_t stride = ((int64_t{APicture.Width()} * kWrittenBitCount + 31) / 32) * 4;
  return kFileHeaderBytes + kInfoHeaderBytes + stride * APicture.Height();
}

std::vector<uint8_t> TBmpCodec::EncodeBitmap(const TPicture& APicture) {
  const int64_t width = APicture.Width();
  const int64_t height = APicture.Height();
  const int64_t stride = ((width * kWrittenBitCount + 31) / 32) * 4;
  const int64_t dataBytes = stride * height;
  const auto pixelOffset = static_cast<uint32_t>(kFileHeaderBytes + kInfoHeaderBytes);
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(pixelOffset + dataBytes));
  Put16(out, kSignature);
  Put32(out, static_cast<uint32_t>(pixelOffset + dataBytes));
  Put32(out, 0);  // reserved
  Put32(out, pixelOffset);
  Put32(out, kInfoHeaderBytes);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));  // positive: rows bottom-up
  Put16(out, 1);                              // planes
  Put16(out, kWrittenBitCount);
  Put32(out, kRgb);
  Put32(out, static_cast<uint32_t>(dataBytes));
  Put32(out, static_cast<uint32_t>(APicture.XPelsPerMeter()));  // 0: unknown
  Put32(out, static_cast<uint32_t>(APicture.YPelsPerMeter()));
  Put32(out, 0);  // colours used
  Put32(out, 0);  // important colours
  // The rows, bottom row first, each padded with zeros to its stride. Sized
  // once: a large picture has hundreds of millions of bytes.
  out.resize(static_cast<size_t>(pixelOffset + dataBytes), 0);
  uint8_t* line = out.data() + pixelOffset;
  const uint32_t* pixels = APicture.Pixels().data();
  for (int64_t row = height - 1; row >= 0; --row, line += stride) {
    const uint32_t* source = pixels + row * width;
    uint8_t* at = line;
    for (int64_t x = 0; x < width; ++x) {
      const uint32_t c = source[x];
      *at++ = static_cast<uint8_t>(c);        // blue
      *at++ = static_cast<uint8_t>(c >> 8);   // green
      *at++ = static_cast<uint8_t>(c >> 16);  // red
    }
  }
  return out;
}

void TBmpCodec::WriteBitmap(TStream& AStream, const TPicture& APicture) {
  const std::vector<uint8_t> bytes = EncodeBitmap(APicture);
  AStream.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}
