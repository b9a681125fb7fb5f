// Writes the seed inputs of every harness into <corpus>/<harness>/: the
// catalogue fixtures of the hardening tests, bitmaps of each form the reader
// accepts, and messages, records and files as the libraries write them.
//   fuzz_seed_writer fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/model/bmp_codec.h"
#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "servermanager/core/base_server_file.h"
#include "servermanager/core/client_info.h"
#include "servermanager/core/local_machine.h"
#include "servermanager/core/udp_message.h"
#include "tests/catalogue/model/byte_writer.h"
#include "tests/hardening/catalogue_fixtures.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Set by main from its argument before the first seed is written; Put builds each path below it.
fs::path gRoot;

// Creates the harness's directory on demand and truncates an existing file, so a second run
// replaces seeds of the same name and leaves other files in the corpus alone.
void Put(const std::string& Harness, const std::string& Name, const Bytes& Data) {
  const fs::path dir = gRoot / Harness;
  fs::create_directories(dir);
  std::ofstream out(dir / Name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(Data.data()), static_cast<std::streamsize>(Data.size()));
}

// The catalogue harness takes a version choice byte, then the file without
// its version (or, for choice 4, the whole file).
void CatalogueSeeds() {
  for (const auto& f : hardening::CatalogueFixtures()) {
    // Stays 3 for a fixture of any version other than the three tested below.
    uint8_t choice = 3;
    if (f.Version == TTurbineDatabase::kVersion10) choice = 0;
    if (f.Version == TTurbineDatabase::kVersion11) choice = 1;
    if (f.Version == TTurbineDatabase::kVersion12) choice = 2;
    Bytes seed{choice};
    // The first 8 bytes are the version, which the choice byte stands for here; a fixture must be
    // at least that long.
    seed.insert(seed.end(), f.Bytes.begin() + 8, f.Bytes.end());
    std::string name = f.Name;
    // Fixture names become file names: "a 1.2" would give "a_1_2".
    for (char& c : name)
      if (c == ' ' || c == '.') c = '_';
    Put("catalogue_loader", name, seed);
    // Only fixtures of choice 3 without entry ends are also written whole, with their own version
    // bytes behind the choice 4.
    if (choice == 3 && f.EntryEnds.empty()) {
      Bytes raw{4};
      raw.insert(raw.end(), f.Bytes.begin(), f.Bytes.end());
      Put("catalogue_loader", "raw_" + name, raw);
    }
  }
}

// A bitmap with a Windows 3 info header (or, with Core, an OS/2 core header
// and 3-byte palette entries).
Bytes Bitmap(int32_t Width, int32_t Height, uint16_t Bits, uint32_t Compression,
             const std::vector<uint32_t>& Palette, const Bytes& Pixels,
             const std::vector<uint32_t>& Masks = {}, bool Core = false) {
  const uint32_t header = Core ? 12 : 40;
  const uint32_t paletteBytes = static_cast<uint32_t>(Palette.size()) * (Core ? 3 : 4);
  // Pixels start behind the 14-byte file header, the info header, the masks and the palette. Four
  // colours and no masks give 14 + 40 + 0 + 16 = 70, or 14 + 12 + 0 + 12 = 38 with Core.
  const uint32_t offset = 14 + header + 4 * static_cast<uint32_t>(Masks.size()) + paletteBytes;
  TByteWriter w;
  w.U16(0x4D42)
      .Int(static_cast<int32_t>(offset + Pixels.size()))
      .Int(0)
      .Int(static_cast<int32_t>(offset));
  if (Core) {
    // The core header holds 16-bit sizes and has no field for the compression or the palette
    // count, so Compression is ignored here.
    w.Int(12).U16(static_cast<uint16_t>(Width)).U16(static_cast<uint16_t>(Height)).U16(1).U16(Bits);
  } else {
    w.Int(40).Int(Width).Int(Height).U16(1).U16(Bits).Int(static_cast<int32_t>(Compression));
    // The size of the pixel data, then both resolutions, left at zero.
    w.Int(static_cast<int32_t>(Pixels.size())).Int(0).Int(0);
    w.Int(static_cast<int32_t>(Palette.size())).Int(0);
  }
  // The masks must come between header and palette, as the offset above counts them.
  for (uint32_t m : Masks) w.Int(static_cast<int32_t>(m));
  // Colours are given as 0xRRGGBB and stored blue first: 0xFF0000 becomes 00 00 FF, plus a zero
  // byte in the 4-byte entries.
  for (uint32_t c : Palette) {
    w.Byte(static_cast<uint8_t>(c))
        .Byte(static_cast<uint8_t>(c >> 8))
        .Byte(static_cast<uint8_t>(c >> 16));
    if (!Core) w.Byte(0);
  }
  w.Bytes(Pixels);
  return w.Data();
}

void BitmapSeeds() {
  const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  Put("bmp_reader", "24bit", TBmpCodec::EncodeBitmap(hardening::SmallPicture(3, 2, 1)));
  // Rows are stored bottom up and padded to 4 bytes: 2, 3 is the lower row (blue, white) and 0, 1
  // the upper (red, green).
  Put("bmp_reader", "8bit", Bitmap(2, 2, 8, 0, palette, {2, 3, 0, 0, 0, 1, 0, 0}));
  // The negative height means top down, so the rows swap places and the picture stays the same.
  Put("bmp_reader", "8bit_top_down", Bitmap(2, -2, 8, 0, palette, {0, 1, 0, 0, 2, 3, 0, 0}));
  // Two pixels share a byte, the left one in the high half: 0x23 is 2, 3.
  Put("bmp_reader", "4bit", Bitmap(2, 2, 4, 0, palette, {0x23, 0, 0, 0, 0x01, 0, 0, 0}));
  // The leftmost pixel is the highest bit: 0x40 is black, white and 0x80 is white, black.
  Put("bmp_reader", "1bit",
      Bitmap(2, 2, 1, 0, {0x000000, 0xFFFFFF}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}));
  // Compression 3 makes the three masks give the red, green and blue bits. The little-endian
  // pixels 0x001F, 0xFFFF, 0xF800 and 0x07E0 are blue, white, red and green.
  Put("bmp_reader", "16bit_fields",
      Bitmap(2, 2, 16, 3, {}, {0x1F, 0x00, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07},
             {0xF800, 0x07E0, 0x001F}));
  Put("bmp_reader", "32bit",
      Bitmap(2, 2, 32, 0, {}, {0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0}));
  // RLE8: a run, an absolute run, end of line, a delta, end of bitmap.
  Put("bmp_reader", "rle8",
      Bitmap(4, 3, 8, 1, palette, {2, 1, 0, 3, 2, 3, 0, 0, 0, 0, 0, 2, 1, 1, 2, 0, 0, 1}));
  // A run of four pixels alternating 1, 2, an end of line, then four literal pixels 3, 0, 2, 1.
  // Those fill two bytes, so no padding byte is needed before the end of bitmap.
  Put("bmp_reader", "rle4", Bitmap(4, 2, 4, 2, palette, {4, 0x12, 0, 0, 0, 4, 0x30, 0x21, 0, 1}));
  Put("bmp_reader", "os2_core", Bitmap(2, 2, 8, 0, palette, {2, 3, 0, 0, 0, 1, 0, 0}, {}, true));
}

void ServerSeeds() {
  // Fixed answers, installed before the client record is built, so that what it takes from this
  // source does not vary with the machine running the writer.
  TLocalMachineSource machine;
  machine.UserName = [] { return std::u16string(u"ab"); };
  machine.ComputerName = [] { return std::u16string(u"PC"); };
  machine.CPUSpeed = [] { return 2400.0; };
  machine.OSVersion = [] { return std::u16string(u"Linux"); };
  machine.CoreCount = [] { return 4; };
  SetLocalMachineSource(machine);

  TClientInfo info;
  info.SetIPAddress(u"127.0.0.1");
  info.SetIPPort(20001);
  info.SetExeLocation(u"/opt/client");
  info.SetCurrentJob(u"Job 7");
  info.SetCurrentJobPos(3);
  info.SetNrJobsDone(12);
  TMemoryStream record;
  info.WriteToStream(record);
  Put("client_info", "record", record.Bytes());

  auto request = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
  TMemoryStream a;
  request->WriteToStream(a);
  Put("udp_message", "request", a.Bytes());
  auto answer = CreateUDPMessage(TUDPMessageType::umtInfo, u"");
  answer->SetSenderIP(u"127.0.0.1");
  answer->SetSenderPort(20001);
  answer->SetReplyID(5);
  // The client record written above becomes the contents of the answer, so this seed nests one
  // format in the other.
  answer->MsgContents().Write(record.Memory(), static_cast<int32_t>(record.Size()));
  TMemoryStream b;
  answer->WriteToStream(b);
  Put("udp_message", "info", b.Bytes());

  TBaseServerFile server(u"192.168.1.20", 20000);
  TMemoryStream s;
  server.WriteToStream(s);
  Put("base_server_file", "server", s.Bytes());
}

void StreamSeeds() {
  // Operation bytes: op, then its parameters (lengths index a table of block
  // edges); see buffered_stream_fuzzer.cpp.
  Put("buffered_stream", "write_read", {4, 0, 0, 6, 0, 3, 9, 2, 0, 0, 0, 1, 6, 0, 4});
  Put("buffered_stream", "across_blocks",
      {7, 1, 0, 7, 1, 0x11, 2, 0, 5, 2, 1, 8, 1, 9, 0, 3, 2, 0, 3});
  Put("buffered_stream", "resize", {6, 0, 3, 10, 0, 0, 3, 1, 0, 2, 4, 2, 0, 1, 5, 1, 6, 0});

  TMemoryStream values;
  // This local fs hides the namespace alias of the same name until the function ends.
  TBinaryStreamer fs(&values);
  fs.SetStreamInteger(7);
  fs.SetStreamInt64(-3);
  fs.SetStreamDouble(1.4);
  fs.SetStreamBoolean(true);
  fs.SetStreamString(u"Text");
  fs.WriteStrings({u"a", u"bc"});
  fs.WriteHeader(u"HEADER", 2);
  fs.WriteEndMarker();
  Bytes seed{0};
  // The streamed values follow a leading zero byte, so the seed is one byte longer than what the
  // streamer wrote.
  seed.insert(seed.end(), values.Bytes().begin(), values.Bytes().end());
  Put("binary_streamer", "values", seed);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIRECTORY\n", argv[0]);
    return 2;
  }
  // Must come before the seed functions, since Put reads it.
  gRoot = argv[1];
  CatalogueSeeds();
  BitmapSeeds();
  ServerSeeds();
  StreamSeeds();
  return 0;
}
