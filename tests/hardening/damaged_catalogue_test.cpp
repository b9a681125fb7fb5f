// Damaged catalogue files of every version: every cut and a fixed set of bit
// flips load without a crash or hang, keep what was read completely and are
// reported as damaged (or, for the old layouts, refused) wherever reading
// failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "catalogue/model/catalogue_texts.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue_fixtures.h"
#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"

namespace {

using hardening::TCatalogueFixture;

struct TLoadResult {
  bool Result = false;
  bool PendingError = false;  // the streamer still held an error after the load
};

TLoadResult Load(TTurbineDatabase& Db, const std::vector<uint8_t>& Bytes) {
  TMemoryStream stream(Bytes);
  TBinaryStreamer streamer(&stream);
  TLoadResult r;
  r.Result = Db.LoadFromStream(streamer, stream);
  r.PendingError = streamer.ErrorEncountered();
  streamer.ReadEndMarker();
  return r;
}

std::vector<uint8_t> Save(const TTurbineDatabase& Db) {
  TMemoryStream stream;
  TBinaryStreamer streamer(&stream);
  Db.SaveToStream(streamer, stream);
  streamer.WriteEndMarker();
  return stream.Bytes();
}

bool OldVersion(double Version) {
  return TTurbineDatabase::SameVersion(Version, TTurbineDatabase::kVersion10) ||
         TTurbineDatabase::SameVersion(Version, TTurbineDatabase::kVersion11);
}

// What every load of damaged data must keep to: a refusal only for an old
// layout and with its text, damage always with a reason, no streamer error
// left unreported, and a catalogue that loaded cleanly saves and loads back
// the same.
void ExpectConsistentLoad(const TTurbineDatabase& Db, const TLoadResult& R) {
  if (!R.Result) {
    EXPECT_TRUE(OldVersion(Db.FileVersion()));
    EXPECT_EQ(Db.LoadError(), kTextOpenDocumentError);
    return;
  }
  if (Db.Damaged()) {
    EXPECT_FALSE(Db.DamageMessage().empty());
    return;
  }
  // A version this program does not know is read as no entries, whatever
  // follows it (it may be no catalogue at all).
  if (!TTurbineDatabase::IsKnownVersion(Db.FileVersion())) {
    EXPECT_EQ(Db.Count(), 0);
    return;
  }
  EXPECT_FALSE(R.PendingError) << "a read failed but the catalogue is not marked damaged";
  const std::vector<uint8_t> saved = Save(Db);
  TTurbineDatabase again;
  const TLoadResult back = Load(again, saved);
  EXPECT_TRUE(back.Result);
  EXPECT_FALSE(again.Damaged()) << again.DamageMessage();
  EXPECT_EQ(again.Count(), Db.Count());
  EXPECT_EQ(Save(again), saved);
}

class TDamagedCatalogue : public ::testing::TestWithParam<TCatalogueFixture> {};

TEST_P(TDamagedCatalogue, FixtureLoadsCompletely) {
  const TCatalogueFixture& f = GetParam();
  TTurbineDatabase db;
  const TLoadResult r = Load(db, f.Bytes);
  EXPECT_TRUE(r.Result);
  EXPECT_FALSE(db.Damaged()) << db.DamageMessage();
  EXPECT_FALSE(r.PendingError);
  EXPECT_EQ(db.Count(), static_cast<int>(f.EntryEnds.size()));
  EXPECT_EQ(db.FileVersion(), f.Version);
}

TEST_P(TDamagedCatalogue, EveryCutKeepsTheCompleteEntriesAndIsReported) {
  const TCatalogueFixture& f = GetParam();
  for (size_t cut = 0; cut < f.Bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    const std::vector<uint8_t> part(f.Bytes.begin(), f.Bytes.begin() + static_cast<long>(cut));
    TTurbineDatabase db;
    const TLoadResult r = Load(db, part);
    ExpectConsistentLoad(db, r);
    const auto complete = static_cast<int>(std::count_if(f.EntryEnds.begin(), f.EntryEnds.end(),
                                                         [cut](size_t e) { return e <= cut; }));
    ASSERT_EQ(db.Count(), complete);
    // Only a cut in the end marker leaves a whole catalogue.
    if (cut < f.DataEnd) {
      EXPECT_TRUE(db.Damaged() || !r.Result);
    } else {
      EXPECT_TRUE(r.Result);
      EXPECT_FALSE(db.Damaged());
    }
  }
}

TEST_P(TDamagedCatalogue, BitFlipsLoadConsistently) {
  const TCatalogueFixture& f = GetParam();
  // Every bit of the first bytes (version, name, count, the first fields),
  // then a fixed pseudo-random choice over the whole file.
  constexpr size_t kHeadBytes = 48;
  constexpr int kScatteredFlips = 600;
  std::vector<size_t> bits;
  for (size_t bit = 0; bit < 8 * std::min(kHeadBytes, f.Bytes.size()); ++bit) bits.push_back(bit);
  uint32_t state = 0x9E3779B9u;
  for (int i = 0; i < kScatteredFlips; ++i) {
    state = state * 1664525u + 1013904223u;
    bits.push_back(state % (8 * f.Bytes.size()));
  }
  for (size_t bit : bits) {
    SCOPED_TRACE(bit);
    std::vector<uint8_t> bytes = f.Bytes;
    bytes[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    TTurbineDatabase db;
    const TLoadResult r = Load(db, bytes);
    ExpectConsistentLoad(db, r);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, TDamagedCatalogue,
                         ::testing::ValuesIn(hardening::CatalogueFixtures()),
                         [](const ::testing::TestParamInfo<TCatalogueFixture>& Info) {
                           std::string name = Info.param.Name;
                           for (char& c : name)
                             if (c == ' ' || c == '.') c = '_';
                           return name;
                         });

}  // namespace

namespace {

// A catalogue of product entries whose pictures are RLE bitmaps of
// 16384 x 2048 pixels that end at once (a 2-byte end-of-bitmap code): each
// record is a few hundred bytes, each picture would take 128 MB.
std::vector<uint8_t> CatalogueOfHugeRlePictures(int Entries) {
  constexpr int32_t kWidth = 16384;
  constexpr int32_t kHeight = 2048;
  const std::vector<uint8_t> rle = {0, 1};       // end of bitmap
  constexpr int32_t kPixelOffset = 14 + 40 + 4;  // one palette entry
  TByteWriter bmp;
  bmp.U16(0x4D42).Int(kPixelOffset + static_cast<int32_t>(rle.size())).Int(0).Int(kPixelOffset);
  bmp.Int(40).Int(kWidth).Int(kHeight).U16(1).U16(8).Int(1 /* RLE8 */);
  bmp.Int(static_cast<int32_t>(rle.size())).Int(0).Int(0).Int(1).Int(0);
  bmp.Int(0x00FFFFFF).Bytes(rle);

  // The record of a product with a 1 x 1 picture, its bitmap replaced.
  auto product = MakeProduct(kOctaveBandCount, 1);
  product->EntryImage() = TPicture(1, 1);
  TMemoryStream record;
  TBinaryStreamer fs(&record);
  product->SaveToStream(fs, record);
  std::vector<uint8_t> bytes = record.Bytes();
  bytes.resize(bytes.size() - static_cast<size_t>(TBmpCodec::EncodedSize(product->EntryImage())));
  bytes.insert(bytes.end(), bmp.Data().begin(), bmp.Data().end());

  TByteWriter file;
  file.Double(TTurbineDatabase::kFileVersion).Str(u"").Int(Entries);
  for (int i = 0; i < Entries; ++i) file.Bytes(bytes);
  file.EndMarker();
  return file.Data();
}

// Found by fuzzing the picture reader: RLE codes let a few bytes claim the
// largest picture, so a small file of such entries took a gigabyte.
// The pictures of a catalogue may take memory in proportion to the file
// only: at most 1024 pixels per byte of RLE data.
TEST(DamagedCatalogue, TinyRlePicturesCannotClaimHugeMemory) {
  constexpr int kEntries = 8;
  constexpr int64_t kPixelsPerFileByte = 1024;
  const std::vector<uint8_t> bytes = CatalogueOfHugeRlePictures(kEntries);
  TTurbineDatabase db;
  const TLoadResult r = Load(db, bytes);
  ExpectConsistentLoad(db, r);
  int64_t pixels = 0;
  for (const auto& entry : db) pixels += static_cast<int64_t>(entry->EntryImage().Pixels().size());
  EXPECT_LE(pixels, kPixelsPerFileByte * static_cast<int64_t>(bytes.size()));
}

}  // namespace

namespace {

std::vector<uint8_t> Cut(std::vector<uint8_t> Bytes, size_t Size) {
  Bytes.resize(Size);
  return Bytes;
}

// The record of a product entry as the catalogue writes it.
std::vector<uint8_t> ProductRecord() {
  auto product = MakeProduct(kOctaveBandCount, 1);
  TMemoryStream record;
  TBinaryStreamer fs(&record);
  product->SaveToStream(fs, record);
  return record.Bytes();
}

// Every read behind a fault fails too (at the end of a cut file all of
// them); the catalogue names the first one, which says where the damage is.
TEST(DamagedCatalogue, ReportsTheFirstFaultNotALaterOne) {
  constexpr size_t kHeader = 8;            // version Double
  constexpr size_t kStringHead = 8;        // length and character size
  const std::u16string name = u"Katalog";  // 14 bytes of text
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
    std::string Message;
  };
  const std::vector<TCase> cases = {
      {"cut in the catalogue name",
       Cut(TByteWriter().Double(1.4).Str(name).Int(1).Data(), kHeader + kStringHead + 3),
       "Expected 14 bytes but 3 are read."},
      {"count larger than the data left",
       TByteWriter().Double(1.4).Str(u"").Int(1000).Bytes(ProductRecord()).EndMarker().Data(),
       "Entry count 1000 exceeds the data left in the file."},
      {"cut in the name of a 1.4 entry",
       Cut(TByteWriter().Double(1.4).Str(u"").Int(1).Int(0).Str(name).Data(),
           kHeader + 4 + 4 + 4 + kStringHead + 5),
       "Expected 14 bytes but 5 are read."},
      {"cut in the name of a 1.1 entry",
       Cut(TByteWriter().Double(1.1).Str(u"").Int(1).Str(name).Data(),
           kHeader + 4 + 4 + kStringHead + 5),
       "Expected 14 bytes but 5 are read."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTurbineDatabase db;
    Load(db, c.Bytes);
    EXPECT_TRUE(db.Damaged());
    EXPECT_EQ(db.DamageMessage(), c.Message);
  }
}

}  // namespace
