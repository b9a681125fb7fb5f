#pragma once

// Small valid catalogue files of every version the loader reads, built
// through the model's writers (1.4, and 1.2 derived from it) and written out
// value by value (1.0, 1.1). The damaged-file tests cut and flip them; the
// fuzzing seeds are made from them as well.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/model/bmp_codec.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_database.h"
#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "tests/catalogue/model/byte_writer.h"
#include "tests/catalogue/model/sample_entries.h"

namespace hardening {

struct TCatalogueFixture {
  std::string Name;
  double Version = 0;
  std::vector<uint8_t> Bytes;     // the whole file, end marker included
  std::vector<size_t> EntryEnds;  // offset behind each entry record
  size_t DataEnd = 0;             // offset of the end marker
};

// Names the fixture in the test listing instead of gtest's dump of its bytes.
inline void PrintTo(const TCatalogueFixture& Fixture, std::ostream* Stream) {
  *Stream << Fixture.Name;
}

// Bytes of a string as the streamer writes it in wide form.
inline size_t WideStringBytes(const std::u16string& Text) {
  return Text.empty() ? 4 : 8 + 2 * Text.size();
}

inline TPicture SmallPicture(int Width, int Height, uint32_t Seed) {
  TPicture picture(Width, Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      picture.SetPixel(
          x, y,
          0xFF000000u |
              ((Seed * 2654435761u + 977u * static_cast<uint32_t>(x + 7 * y)) & 0xFFFFFFu));
  return picture;
}

// A 1.2 or 1.4 file: version, name, count, then the records. With
// Version12 each record loses the field that 1.2 lacks (InputType of a
// product, BackgroundCorrectionType of a measurement).
inline TCatalogueFixture TaggedFixture(const std::string& Name, const TTurbineDatabase& Db,
                                       bool Version12) {
  TCatalogueFixture f;
  f.Name = Name;
  f.Version = Version12 ? TTurbineDatabase::kVersion12 : TTurbineDatabase::kFileVersion;
  TMemoryStream head;
  TBinaryStreamer hs(&head);
  hs.SetStreamDouble(f.Version);
  hs.SetStreamString(Db.DBName());
  hs.SetStreamInteger(Db.Count());
  f.Bytes = head.Bytes();
  for (const auto& entry : Db) {
    TMemoryStream record;
    TBinaryStreamer rs(&record);
    entry->SaveToStream(rs, record);
    std::vector<uint8_t> bytes = record.Bytes();
    if (Version12) {
      size_t at = 0;
      if (entry->Kind() == ekProduct) {
        // InputType is the last Integer before the picture.
        const int64_t picture =
            entry->EntryImage().Empty() ? 0 : TBmpCodec::EncodedSize(entry->EntryImage());
        at = bytes.size() - static_cast<size_t>(picture) - 4;
      } else {
        // BackgroundCorrectionType follows the tag, three strings, three
        // Doubles and five Integers.
        at = 4 + WideStringBytes(entry->Name()) + WideStringBytes(entry->Manufacturer()) +
             WideStringBytes(entry->WTTYpe()) + 3 * 8 + 5 * 4;
      }
      bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + 4));
    }
    f.Bytes.insert(f.Bytes.end(), bytes.begin(), bytes.end());
    f.EntryEnds.push_back(f.Bytes.size());
  }
  f.DataEnd = f.Bytes.size();
  TByteWriter marker;
  marker.EndMarker();
  f.Bytes.insert(f.Bytes.end(), marker.Data().begin(), marker.Data().end());
  return f;
}

// A 1.0 (single-byte strings) or 1.1 file of old product records, the
// second with a picture; Modes and note lines vary per record.
inline TCatalogueFixture OldFixture(bool Version10) {
  TCatalogueFixture f;
  f.Name = Version10 ? "version 1.0" : "version 1.1";
  f.Version = Version10 ? TTurbineDatabase::kVersion10 : TTurbineDatabase::kVersion11;
  TByteWriter w;
  auto str = [&w, Version10](const std::string& Text) {
    if (Version10) {
      w.Ansi(Text);
    } else {
      w.Str(std::u16string(Text.begin(), Text.end()));
    }
  };
  w.Double(f.Version);
  str("Alt Nord");
  constexpr int kRecords = 3;
  w.Int(kRecords);
  for (int r = 0; r < kRecords; ++r) {
    const bool withPicture = r == 1;
    const int modes = r + 1;
    const bool thirdOctave = r == 2;
    str("WEA " + std::to_string(r));
    str(r == 0 ? "" : "Hersteller");
    str("T-" + std::to_string(r));
    w.Double(70.0 + r).Int(3).Int(25).Double(0.3).Int(modes).Int(thirdOctave ? 1 : 0);
    w.Doubles(thirdOctave ? kThirdOctaveBandCount : kOctaveBandCount, -9.0 + r);
    w.Bool(withPicture).Double(36000.0 + r);
    w.Int(r);  // note lines
    for (int i = 0; i < r; ++i) str("Notiz " + std::to_string(i));
    w.Int(modes);
    for (int m = 0; m < modes; ++m)
      for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v)
        w.Double(95.0 + m + 0.5 * v).Double(100.0 * v);
    if (withPicture) w.Bytes(TBmpCodec::EncodeBitmap(SmallPicture(5, 3, 11)));
    f.EntryEnds.push_back(w.Size());
  }
  f.DataEnd = w.Size();
  if (Version10) {
    w.Byte(0x0D).Byte(0x0A);
  } else {
    w.EndMarker();
  }
  f.Bytes = w.Data();
  return f;
}

// Two product entries (one-third octave with two modes and a picture,
// octave with one mode) and a measurement entry with points, background
// points, samples and a picture.
inline void FillCatalogue(TTurbineDatabase& Db) {
  Db.SetDBName(u"Katalog \u98CE");
  auto product = MakeProduct(kThirdOctaveBandCount, 2);
  product->EntryImage() = SmallPicture(6, 4, 3);
  Db.Add(std::move(product));
  auto measurement = MakeMeasurement(kOctaveBandCount, 2, 1, 2);
  measurement->EntryImage() = SmallPicture(2, 5, 5);
  Db.Add(std::move(measurement));
  Db.Add(MakeProduct(kOctaveBandCount, 1));
  Db.Add(MakeMeasurement(kThirdOctaveBandCount, 1, 0, 0));
}

inline std::vector<TCatalogueFixture> CatalogueFixtures() {
  std::vector<TCatalogueFixture> fixtures;
  TTurbineDatabase db;
  FillCatalogue(db);
  fixtures.push_back(TaggedFixture("version 1.4", db, false));
  fixtures.push_back(TaggedFixture("version 1.2", db, true));
  TTurbineDatabase empty;
  fixtures.push_back(TaggedFixture("empty version 1.4", empty, false));
  fixtures.push_back(OldFixture(true));
  fixtures.push_back(OldFixture(false));
  return fixtures;
}

}  // namespace hardening
