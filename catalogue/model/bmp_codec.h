#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/model/picture.h"
#include "lib/stream.h"

// Reader and writer of the Windows bitmap file format ("BM" file header,
// info header, palette, pixel rows), as stored for an entry picture directly
// inside a catalogue file.
//
// Reading accepts uncompressed 1, 4, 8, 16, 24 and 32-bit bitmaps (16 and
// 32-bit also with bit-field masks), RLE8 and RLE4, bottom-up and top-down,
// with the Windows 3 info header or a later one and with the OS/2 core
// header. It consumes exactly the bytes of the bitmap: the size of the file
// header when that is consistent (at least the pixel data's end, and within
// the stream), otherwise the offset of the pixel data plus their size; the
// stream is then positioned behind the bitmap, where the next value starts.
//
// Writing produces an uncompressed 24-bit bottom-up bitmap that reads back
// into the same picture (alpha 0xFF), with the resolution (pixels per
// metre) the picture was read with.
class TBmpCodec {
 public:
  // Largest width and height accepted on reading, pixels.
  static constexpr int kMaxDimension = 16384;

  // Reads the bitmap at AStream's position into APicture. False when the
  // bytes are not a bitmap that can be read, when a dimension is over
  // kMaxDimension, or when the header claims more bytes than the stream
  // holds; AError then says why, APicture is empty and the stream position
  // is unspecified (the caller treats the data as damaged). Never throws for
  // bad data; allocates at most what the stream can hold.
  static bool ReadBitmap(TStream& AStream, TPicture& APicture, std::string& AError);

  // The 24-bit bitmap file image of APicture (an empty picture gives a
  // bitmap of 0 x 0 pixels).
  static std::vector<uint8_t> EncodeBitmap(const TPicture& APicture);
  // Bytes of EncodeBitmap(APicture).
  static int64_t EncodedSize(const TPicture& APicture);
  // Writes EncodeBitmap(APicture) to AStream; raises EWriteError when the
  // stream does not take every byte.
  static void WriteBitmap(TStream& AStream, const TPicture& APicture);
};
