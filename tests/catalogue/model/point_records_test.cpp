// The point lists of a measurement entry: records in the file's layout,
// values in and out, and a load cut inside the records.
#include <gtest/gtest.h>

#include <cstring>

#include "entry_compare.h"
#include "sample_entries.h"

namespace {

// The offsets let a value tell its field and band: with Base 1.0, V10 is 1, Lw is 51, and band 2
// holds 33 as its level and 23 as its corrected level.
TMeasurement MeasuredPoint(int Bands, double Base) {
  TMeasurement point(Bands);
  point.SetV10(Base);
  point.SetLw(Base + 50.0);
  for (int b = 0; b < Bands; ++b) {
    point.LwSpectrum()[static_cast<size_t>(b)] = Base + 30.0 + b;
    point.CorrectedLw()[static_cast<size_t>(b)] = Base + 20.0 + b;
  }
  return point;
}

// The result starts with the entry's tag and has no end marker, so sizes counted back from its end
// reach the entry's own last fields.
std::vector<uint8_t> Saved(const TTurbineInfo& E) {
  TMemoryStream stream;
  TBinaryStreamer fs(&stream);
  E.SaveToStream(fs, stream);
  return stream.Bytes();
}

}  // namespace

TEST(PointRecords, AMeasuredRecordIsV10LwThenLevelAndCorrectedLevelPerBand) {
  TMeasurementList list(3);
  list.Add(MeasuredPoint(3, 1.0));
  const std::vector<double> expected{1.0, 51.0, 31.0, 21.0, 32.0, 22.0, 33.0, 23.0};
  EXPECT_TRUE(std::ranges::equal(list.Records(), expected));
  TBackgroundList background(3);
  // A background record drops the corrected levels of the point it is given: 2 + 3 values for
  // three bands, where the measured record has 2 + 2 * 3.
  background.Add(MeasuredPoint(3, 2.0));
  EXPECT_TRUE(std::ranges::equal(background.Records(), std::vector<double>{2, 52, 32, 33, 34}));
}

TEST(PointRecords, InsertExtractAndDeleteMoveWholePoints) {
  TMeasurementList list(2);
  for (double base : {1.0, 2.0, 3.0}) list.Add(MeasuredPoint(2, base));
  list.Insert(1, MeasuredPoint(2, 9.0));
  ASSERT_EQ(list.Count(), 4);
  // The bases now stand as 1, 9, 2, 3. Extract(2) takes the 2 and Delete(0) the 1, which leaves 9
  // and 3.
  const TMeasurement taken = list.Extract(2);
  EXPECT_EQ(taken.V10(), 2.0);
  EXPECT_EQ(taken.CorrectedLw(), (std::vector<double>{22.0, 23.0}));
  list.Delete(0);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(TMeasurement(list[0]).LwSpectrum(), MeasuredPoint(2, 9.0).LwSpectrum());
  EXPECT_EQ(TMeasurement(list[1]).CorrectedLw(), MeasuredPoint(2, 3.0).CorrectedLw());
}

TEST(PointRecords, ValuesOfAnotherBandCountFillTheMissingBandsWithNoValue) {
  TMeasurementList list(3);
  list.Add(MeasuredPoint(2, 1.0));  // one band short
  list.Add(MeasuredPoint(4, 2.0));  // one band more
  EXPECT_EQ(list[0].LwSpectrum().ToVector(), (std::vector<double>{31.0, 32.0, kNoValue}));
  EXPECT_EQ(list[0].CorrectedLw().ToVector(), (std::vector<double>{21.0, 22.0, kNoValue}));
  EXPECT_EQ(list[1].LwSpectrum().ToVector(), (std::vector<double>{32.0, 33.0, 34.0}));
  // Add without a point appends one with no values, sized by the list's three bands.
  const TMeasurementRef added = list.Add();
  EXPECT_EQ(added.V10(), kNoValue);
  EXPECT_EQ(added.CorrectedLw().ToVector(), std::vector<double>(3, kNoValue));
}

TEST(PointRecords, ALoadCutInsideTheRecordsKeepsNoPartOfThem) {
  // MakeMeasurement(9, 2, 1, 1) ends with: point count, 2 measured records,
  // background count, 1 record, sample count, 1 sample, DirectionCorrection.
  auto e = MakeMeasurement(kOctaveBandCount, 2, 1, 1);
  const std::vector<uint8_t> bytes = Saved(*e);
  // A measured record takes 8 * 20 = 160 bytes, a background record 8 * 11 = 88. The tail behind
  // the measured records is 8 + 24 + 4 + 88 + 4 = 128 bytes.
  const size_t measured = 8 * (2 + 2 * 9);
  const size_t background = 8 * (2 + 9);
  const size_t tail = 8 + 8 * 3 + 4 + background + 4;
  struct TCase {
    // The first cut falls 80 bytes before the end of the measured records, so record one is whole
    // and record two is half there, yet no point is kept. The second cut falls in the background
    // record, and the two measured points, read before it, stay.
    size_t Keep;
    int Points;
    int Background;
  } cases[] = {{bytes.size() - tail - measured / 2, 0, 0},
               {bytes.size() - tail + 4 + background / 2, 2, 0}};
  for (const TCase& c : cases) {
    TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.begin() + c.Keep));
    TBinaryStreamer fs(&stream);
    // LoadFromStream starts behind the tag, so it has to be consumed first.
    fs.StreamInteger();  // the tag
    TTurbineMeasurementInformation loaded(kOctaveBandCount);
    EXPECT_FALSE(loaded.LoadFromStream(fs, stream)) << c.Keep;
    EXPECT_EQ(loaded.LoadStatus(), lsDamaged) << c.Keep;
    EXPECT_EQ(loaded.MeasurementList().Count(), c.Points) << c.Keep;
    EXPECT_EQ(loaded.BackgroundList().Count(), c.Background) << c.Keep;
  }
}
