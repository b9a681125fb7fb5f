// The picture codec: what it writes, the bitmap forms it reads, and that it
// consumes exactly the bitmap's bytes.
#include "catalogue/model/bmp_codec.h"

#include <gtest/gtest.h>

#include "byte_writer.h"
#include "lib/memory_stream.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF,
                   kBlack = 0xFF000000;

// A bitmap file: file header, BITMAPINFOHEADER, palette (0x00RRGGBB
// entries), pixel data. FileSize 0 means "the true size".
struct TBmp {
  int32_t Width = 0, Height = 0;
  uint16_t BitCount = 24;
  uint32_t Compression = 0;
  uint32_t SizeImage = 0;
  std::vector<uint32_t> Palette;
  std::vector<uint8_t> Pixels;
  std::vector<uint32_t> Masks;  // behind the header (bit fields)
  int64_t FileSize = -1;        // -1: the true size
  int32_t XPelsPerMeter = 0, YPelsPerMeter = 0;

  std::vector<uint8_t> Bytes() const {
    const uint32_t offset = static_cast<uint32_t>(14 + 40 + 4 * Masks.size() + 4 * Palette.size());
    const uint32_t size = offset + static_cast<uint32_t>(Pixels.size());
    TByteWriter w;
    w.U16(0x4D42).Int(static_cast<int32_t>(FileSize < 0 ? size : FileSize)).Int(0);
    w.Int(static_cast<int32_t>(offset));
    w.Int(40).Int(Width).Int(Height).U16(1).U16(BitCount).Int(static_cast<int32_t>(Compression));
    w.Int(static_cast<int32_t>(SizeImage)).Int(XPelsPerMeter).Int(YPelsPerMeter);
    w.Int(static_cast<int32_t>(Palette.size())).Int(0);
    for (uint32_t m : Masks) w.Int(static_cast<int32_t>(m));
    for (uint32_t c : Palette) w.Int(static_cast<int32_t>(c));
    w.Bytes(Pixels);
    return w.Data();
  }
};

// The 2 x 2 picture every format below encodes: top row red, green; bottom
// row blue, white.
TPicture Expected() {
  TPicture p(2, 2);
  p.SetPixel(0, 0, kRed);
  p.SetPixel(1, 0, kGreen);
  p.SetPixel(0, 1, kBlue);
  p.SetPixel(1, 1, kWhite);
  return p;
}

const std::vector<uint32_t> kPalette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

bool Read(const std::vector<uint8_t>& Bytes, TPicture& Picture, int64_t* Position = nullptr) {
  TMemoryStream stream(Bytes);
  std::string error;
  const bool ok = TBmpCodec::ReadBitmap(stream, Picture, error);
  EXPECT_EQ(ok, error.empty());
  if (Position) *Position = stream.Position();
  return ok;
}

TEST(BmpCodec, WritesA24BitBitmapThatReadsBack) {
  TPicture p(3, 2);
  p.SetPixel(0, 0, 0xFF010203);
  p.SetPixel(2, 1, 0xFFA0B0C0);
  const std::vector<uint8_t> bytes = TBmpCodec::EncodeBitmap(p);
  // Rows of 3 x 3 bytes padded to 12; bottom row first.
  TBmp expected;
  expected.Width = 3;
  expected.Height = 2;
  expected.SizeImage = 24;
  expected.Pixels = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC0, 0xB0, 0xA0, 0, 0, 0,
                     0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0};
  EXPECT_EQ(bytes, expected.Bytes());
  TPicture back;
  ASSERT_TRUE(Read(bytes, back));
  EXPECT_TRUE(back == p);
}

// A picture that is written back unchanged keeps the resolution of the
// bitmap it came from, whatever depth that had.
TEST(BmpCodec, WritesBackTheResolutionItWasReadWith) {
  for (const uint16_t depth : {uint16_t{8}, uint16_t{24}}) {
    SCOPED_TRACE(depth);
    TBmp bmp;
    bmp.Width = 2;
    bmp.Height = 2;
    bmp.BitCount = depth;
    bmp.XPelsPerMeter = 3780;  // 96 dpi
    bmp.YPelsPerMeter = 2835;  // 72 dpi
    if (depth == 8) {
      bmp.Palette = kPalette;
      bmp.Pixels = {2, 3, 0, 0, 0, 1, 0, 0};
    } else {
      bmp.Pixels = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
    }
    TPicture picture;
    ASSERT_TRUE(Read(bmp.Bytes(), picture));
    EXPECT_TRUE(picture.Pixels() == Expected().Pixels());
    EXPECT_EQ(picture.XPelsPerMeter(), 3780);
    EXPECT_EQ(picture.YPelsPerMeter(), 2835);
    const std::vector<uint8_t> written = TBmpCodec::EncodeBitmap(picture);
    TMemoryStream out(written);
    out.SetPosition(14 + 24);  // biXPelsPerMeter, then biYPelsPerMeter
    int32_t resolution[2] = {0, 0};
    out.ReadBuffer(resolution, sizeof resolution);
    EXPECT_EQ(resolution[0], 3780);
    EXPECT_EQ(resolution[1], 2835);
  }
}

TEST(BmpCodec, LargestPictureItWritesReadsBack) {
  // Full width and more than 2^25 pixels: a photograph the editor accepts
  // must come back from the catalogue file it was saved in.
  TPicture p(TBmpCodec::kMaxDimension, 2049, 0xFF204060);
  p.SetPixel(TBmpCodec::kMaxDimension - 1, 2048, 0xFFA0B0C0);
  TPicture back;
  ASSERT_TRUE(Read(TBmpCodec::EncodeBitmap(p), back));
  EXPECT_TRUE(back == p);
}

TEST(BmpCodec, ReadsEveryUncompressedDepth) {
  struct TCase {
    const char* Name;
    TBmp Bmp;
  };
  auto make = [](uint16_t Bits, std::vector<uint32_t> Palette, std::vector<uint8_t> Pixels,
                 uint32_t Compression = 0, std::vector<uint32_t> Masks = {}) {
    TBmp b;
    b.Width = 2;
    b.Height = 2;
    b.BitCount = Bits;
    b.Palette = std::move(Palette);
    b.Pixels = std::move(Pixels);
    b.Compression = Compression;
    b.Masks = std::move(Masks);
    return b;
  };
  const TCase cases[] = {
      // Rows bottom-up, each padded to 4 bytes.
      {"8 bit", make(8, kPalette, {2, 3, 0, 0, 0, 1, 0, 0})},
      {"4 bit", make(4, kPalette, {0x23, 0, 0, 0, 0x01, 0, 0, 0})},
      {"24 bit", make(24, {}, {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0})},
      {"32 bit", make(32, {}, {0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0})},
      {"16 bit 5-5-5", make(16, {}, {0x1F, 0x00, 0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03})},
      {"16 bit fields 5-6-5",
       make(16, {}, {0x1F, 0x00, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07}, 3, {0xF800, 0x07E0, 0x001F})},
  };
  for (const TCase& c : cases) {
    TPicture p;
    ASSERT_TRUE(Read(c.Bmp.Bytes(), p)) << c.Name;
    EXPECT_TRUE(p == Expected()) << c.Name;
  }
  // 1 bit, palette black and white: top row 1 0, bottom row 0 1.
  TBmp mono = make(1, {0x000000, 0xFFFFFF}, {0x40, 0, 0, 0, 0x80, 0, 0, 0});
  TPicture p;
  ASSERT_TRUE(Read(mono.Bytes(), p));
  EXPECT_EQ(p.Pixel(0, 0), kWhite);
  EXPECT_EQ(p.Pixel(1, 0), kBlack);
  EXPECT_EQ(p.Pixel(0, 1), kBlack);
  EXPECT_EQ(p.Pixel(1, 1), kWhite);
  // Top-down rows (negative height).
  TBmp top = make(8, kPalette, {0, 1, 0, 0, 2, 3, 0, 0});
  top.Height = -2;
  ASSERT_TRUE(Read(top.Bytes(), p));
  EXPECT_TRUE(p == Expected());
}

TEST(BmpCodec, ReadsRunLengthEncodedBitmaps) {
  TBmp rle8;
  rle8.Width = 2;
  rle8.Height = 2;
  rle8.BitCount = 8;
  rle8.Compression = 1;
  rle8.Palette = kPalette;
  // Bottom row: one 2, one 3, end of line; top row: one 0, one 1, end of
  // bitmap.
  rle8.Pixels = {1, 2, 1, 3, 0, 0, 1, 0, 1, 1, 0, 1};
  rle8.SizeImage = static_cast<uint32_t>(rle8.Pixels.size());
  TPicture p;
  ASSERT_TRUE(Read(rle8.Bytes(), p));
  EXPECT_TRUE(p == Expected());
  // Without a size in the header the data end at the end-of-bitmap code.
  rle8.SizeImage = 0;
  std::vector<uint8_t> bytes = rle8.Bytes();
  bytes.insert(bytes.end(), {9, 9, 9});
  int64_t position = 0;
  ASSERT_TRUE(Read(bytes, p, &position));
  EXPECT_TRUE(p == Expected());
  EXPECT_EQ(position, static_cast<int64_t>(bytes.size()) - 3);

  TBmp rle4 = rle8;
  rle4.BitCount = 4;
  rle4.Compression = 2;
  rle4.Pixels = {2, 0x23, 0, 0, 2, 0x01, 0, 1};
  rle4.SizeImage = static_cast<uint32_t>(rle4.Pixels.size());
  ASSERT_TRUE(Read(rle4.Bytes(), p));
  EXPECT_TRUE(p == Expected());

  // Literal runs (padded to 16 bits) and a jump, in a row of five pixels:
  // RLE8 literal 1 2 3, jump by one; RLE4 literal 3 2 1, jump by one.
  TBmp literal = rle8;
  literal.Width = 5;
  literal.Height = 1;
  literal.Pixels = {0, 3, 1, 2, 3, 0, 0, 2, 1, 0, 1, 3, 0, 1};
  literal.SizeImage = static_cast<uint32_t>(literal.Pixels.size());
  ASSERT_TRUE(Read(literal.Bytes(), p));
  const std::vector<uint32_t> row8 = {kGreen, kBlue, kWhite, kRed, kWhite};
  EXPECT_EQ(p.Pixels(), row8);
  literal.BitCount = 4;
  literal.Compression = 2;
  literal.Pixels = {0, 3, 0x32, 0x10, 0, 2, 1, 0, 1, 0x20, 0, 1};
  literal.SizeImage = static_cast<uint32_t>(literal.Pixels.size());
  ASSERT_TRUE(Read(literal.Bytes(), p));
  const std::vector<uint32_t> row4 = {kWhite, kBlue, kGreen, kRed, kBlue};
  EXPECT_EQ(p.Pixels(), row4);
}

TEST(BmpCodec, ConsumesExactlyTheBitmapBytes) {
  TBmp b;
  b.Width = 1;
  b.Height = 1;
  b.Pixels = {1, 2, 3, 0};
  struct TCase {
    int64_t FileSize;  // in the header
    int64_t End;       // where reading must stop
  } cases[] = {
      {-1, 58},       // the true size
      {62, 62},       // consistent and larger: four more bytes belong to the bitmap
      {0, 58},        // missing: offset plus pixel data
      {1000000, 58},  // beyond the stream: offset plus pixel data
      {40, 58},       // before the pixel data's end
  };
  for (const TCase& c : cases) {
    b.FileSize = c.FileSize;
    std::vector<uint8_t> bytes = b.Bytes();
    bytes.insert(bytes.end(), 8, 0xEE);  // the next value in the file
    int64_t position = 0;
    TPicture p;
    ASSERT_TRUE(Read(bytes, p, &position)) << c.FileSize;
    EXPECT_EQ(position, c.End) << c.FileSize;
    EXPECT_EQ(p.Pixel(0, 0), 0xFF030201u);
  }
}

TEST(BmpCodec, RefusesHugeDimensionsAndClaimsBeyondTheStream) {
  struct TCase {
    const char* Name;
    int32_t Width, Height;
    uint32_t Compression;
    uint32_t SizeImage;
  } cases[] = {
      {"width over 16384", 16385, 1, 0, 0},
      {"height over 16384", 1, -16385, 0, 0},
      {"negative width", -4, 1, 0, 0},
      {"pixel data beyond the stream", 1000, 1000, 0, 0},
      {"RLE data beyond the stream", 16, 16, 1, 1u << 30},
      {"too many RLE pixels", 16384, 16384, 1, 2},
  };
  for (const TCase& c : cases) {
    TBmp b;
    b.Width = c.Width;
    b.Height = c.Height;
    b.BitCount = c.Compression == 1 ? 8 : 24;
    b.Compression = c.Compression;
    b.SizeImage = c.SizeImage;
    b.Pixels = {0, 1};
    TPicture p(2, 2);
    EXPECT_FALSE(Read(b.Bytes(), p)) << c.Name;
    EXPECT_TRUE(p.Empty()) << c.Name;
  }
}

TEST(BmpCodec, CutAtAnyByteFailsCleanly) {
  TPicture source(5, 3, kGreen);
  const std::vector<uint8_t> bytes = TBmpCodec::EncodeBitmap(source);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    TPicture p;
    EXPECT_FALSE(Read(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut), p)) << cut;
  }
}

}  // namespace
