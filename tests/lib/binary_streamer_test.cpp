#include "lib/binary_streamer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> Written(bool ansi, const std::u16string& text) {
  TMemoryStream stream;
  TBinaryStreamer streamer(&stream);
  streamer.SetANSI(ansi);
  streamer.SetStreamString(text);
  return stream.Bytes();
}

TEST(BinaryStreamer, WritesStringAbcInBothModes) {
  EXPECT_EQ(Written(false, u"abc"),
            (std::vector<uint8_t>{3, 0, 0, 0, 2, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0}));
  EXPECT_EQ(Written(true, u"abc"), (std::vector<uint8_t>{3, 0, 0, 0, 0x61, 0x62, 0x63}));
}

}  // namespace
