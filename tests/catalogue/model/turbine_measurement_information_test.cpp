// Measurement entries: defaults, counts, wind speeds, the record byte for
// byte and the 1.2 layout.
#include <gtest/gtest.h>

#include "byte_writer.h"
#include "catalogue/model/turbine_measurement_information_version12.h"
#include "entry_compare.h"
#include "sample_entries.h"

namespace {

// Checks measurement entries by comparing what they save with a record put together by hand, and
// by loading bytes back into a fresh entry. Saved returns the whole stream, starting with the
// integer tag for the band layout, while OctaveRecord builds the fields behind that tag.
// LoadFromStream starts behind the tag too, so a test that loads the output of Saved has to read
// one integer first. The remaining tests work on entries in memory: defaults, speed bounds, valid
// counts and the independence of clones.
std::vector<uint8_t> Saved(const TTurbineInfo& E) {
  TMemoryStream stream;
  TBinaryStreamer fs(&stream);
  E.SaveToStream(fs, stream);
  EXPECT_FALSE(fs.ErrorEncountered());
  return stream.Bytes();
}

TEST(TurbineMeasurementInformation, NewThirdOctaveEntryHasEmptySpectrumAndFitVectors) {
  TTurbineMeasurementInformation e(kThirdOctaveBandCount);
  ExpectClose(std::vector<double>(27, kNoValue), e.Spectrum());
  ASSERT_EQ(e.ResVector().Rows(), 28u);
  ASSERT_EQ(e.BGResVector().Rows(), 28u);
  EXPECT_EQ(e.ResVector().Columns(), 4u);
  EXPECT_EQ(e.BGResVector().Columns(), 3u);
  // The fit tables hold one row more than the spectrum has bands: 28 rows for 27 bands.
  EXPECT_EQ(e.ResVector(), TFitTable(28, 4));
  EXPECT_EQ(e.BGResVector(), TFitTable(28, 3));
  EXPECT_EQ(e.DeltaLList().Count(), 1);
  EXPECT_EQ(e.NrOfModes(), 1);
  EXPECT_EQ(e.NrOfPoints(), 1);
  ExpectClose(288.0, e.Temp());
  ExpectClose(101.3, e.Pressure());
  EXPECT_EQ(e.VMax(), 0);
  EXPECT_EQ(e.BackgroundCorrectionType(), 1);
  ExpectClose(0.0, e.Lw()[12]);
  // A measurement entry stays at one mode, so the setter must leave the count alone.
  e.SetNrOfModes(3);
  EXPECT_EQ(e.NrOfModes(), 1);
}

TEST(TurbineMeasurementInformation, HubHeightSpeedsOfThePointsGiveVMaxAndVMin) {
  TTurbineMeasurementInformation e(kOctaveBandCount);
  // Without points the bounds keep their start values, 0 for the maximum and 50 for the minimum,
  // so here the maximum lies below the minimum.
  EXPECT_EQ(e.GetVMax(), 0);
  EXPECT_EQ(e.GetVMin(), 50);
  TMeasurement point(kOctaveBandCount);
  point.SetV10(6.0);
  e.MeasurementList().Add(point);
  EXPECT_NEAR(e.HubHeightSpeed(6.0), 8.35, 0.005);
  // The bounds are whole speeds around the hub height speed: 8.35 m/s gives 9 above and 8 below.
  EXPECT_EQ(e.GetVMax(), 9);
  EXPECT_EQ(e.GetVMin(), 8);
  // A point without a speed is part of the list and pulls VMin below 0.
  e.MeasurementList().Add();
  EXPECT_LT(e.GetVMin(), 0);
  EXPECT_EQ(e.GetVMax(), 9);
  // No roughness: no finite speeds, the bounds stay.
  e.SetRoughness(0.0);
  EXPECT_EQ(e.GetVMax(), 0);
  EXPECT_EQ(e.GetVMin(), 50);
}

TEST(TurbineMeasurementInformation, CountsOnlyValidPoints) {
  auto e = MakeMeasurement(kOctaveBandCount, 3, 2, 1);
  e->MeasurementList()[1].SetV10(0.0);
  e->MeasurementList()[2].CorrectedLw()[4] = kNoValue;
  e->BackgroundList()[0].SetV10(-200.0);
  // Two of the three points were changed, yet the overall count falls by just one.
  EXPECT_EQ(e->NrOfValidMeasurement(), 2);
  EXPECT_EQ(e->NrOfValidBackgroundMeasurements(), 1);
  EXPECT_EQ(e->NrOfValidMeasurementPerOctave(4), 2);
  // The counts per band look at the level of that band: the point whose speed was set to 0 still
  // counts in band 0, while band 4 loses the point without a level there.
  EXPECT_EQ(e->NrOfValidMeasurementPerOctave(0), 3);
  // An octave entry has bands 0 to 8, so band 9 is out of range and gives 0 instead of a read past
  // the spectrum.
  EXPECT_EQ(e->NrOfValidMeasurementPerOctave(9), 0);
}

TEST(TurbineMeasurementInformation, MinMaxCountsOnlyLevelsAboveZero) {
  TTurbineMeasurementInformation e(kOctaveBandCount);
  // Starting at 1 shows that the call overwrites both values even when it finds no level.
  double min = 1, max = 1;
  e.getMinMaxResults(min, max);  // all results 0
  ExpectClose(kNoValue, min);
  ExpectClose(kNoValue, max);
  e.Lw()[4] = 98.0;
  e.Lw()[9] = 103.0;
  e.Lw()[10] = kNoValue;
  e.getMinMaxResults(min, max);
  ExpectClose(98.0, min);
  ExpectClose(103.0, max);
}

// The record of MakeMeasurement(9, 1, 1, 1), written out by hand.
TByteWriter OctaveRecord(const TTurbineMeasurementInformation& E, bool Version12) {
  TByteWriter w;
  w.Str(u"Messung Ost").Str(u"Acme").Str(u"A-2");
  w.Double(85.0).Double(82.0).Int(4).Int(20).Double(0.03).Int(1).Int(1).Int(11);
  // The background correction type is the one field that the 1.2 layout lacks, which makes that
  // record four bytes shorter.
  if (!Version12) w.Int(2);
  for (int b = 0; b < 9; ++b) w.Double(-1.0 - b);
  // The time of change is taken from the entry because it is the one value here not written as a
  // constant.
  w.Bool(false).Double(E.Modified());
  w.Int(1).Str(u"wind from west");
  w.Int(1).Double(283.5).Double(99.8);
  for (int v = 1; v <= 25; ++v) w.Double(95.0 + v * 0.5);
  w.Int(1).Double(4.0).Double(50.0);
  // Points store two levels per band, the second being the corrected one: band 3 holds 33 and 32.
  // Background points store one level per band.
  for (int b = 0; b < 9; ++b) w.Double(30.0 + b).Double(29.0 + b);
  w.Int(1).Double(3.0).Double(40.0);
  for (int b = 0; b < 9; ++b) w.Double(20.0 + b);
  w.Int(1).Double(100.0).Double(45.0).Double(35.0);
  w.Double(1.5);
  return w;
}

TEST(TurbineMeasurementInformation, WritesTheCurrentRecordByteForByte) {
  auto e = MakeMeasurement(kOctaveBandCount, 1, 1, 1);
  TByteWriter expected;
  expected.Int(2).Bytes(OctaveRecord(*e, false).Data());
  EXPECT_EQ(Saved(*e), expected.Data());
  // The tag is 2 for octave and 3 for third octave entries. The first byte is enough to tell them
  // apart.
  EXPECT_EQ(Saved(TTurbineMeasurementInformation(kThirdOctaveBandCount))[0], 3);
}

TEST(TurbineMeasurementInformationVersion12, ReadsTheRecordFourBytesShorter) {
  auto e = MakeMeasurement(kOctaveBandCount, 1, 1, 1);
  const TByteWriter old = OctaveRecord(*e, true);
  EXPECT_EQ(old.Size() + 4, OctaveRecord(*e, false).Size());
  TMemoryStream stream(old.Data());
  TBinaryStreamer fs(&stream);
  TTurbineMeasurementInformationVersion12 loaded(kOctaveBandCount);
  ASSERT_TRUE(loaded.LoadFromStream(fs, stream));
  EXPECT_EQ(stream.Position(), stream.Size());
  // The old record brings no correction type, so the loaded entry keeps the default 1. The source
  // has 2 and is set to 1 before the comparison.
  EXPECT_EQ(loaded.BackgroundCorrectionType(), 1);
  e->SetBackgroundCorrectionType(1);
  ExpectSameMeasurement(*e, loaded);
}

TEST(TurbineMeasurementInformation, ReadsBackWhatItWritesExceptCorrectedLAeq) {
  for (int size : {kOctaveBandCount, kThirdOctaveBandCount}) {
    auto e = MakeMeasurement(size, 20, 10, 3);
    // An image makes the round trip cover that part of the record as well.
    e->EntryImage().SetSize(5, 4, 0xFF102030);
    TMemoryStream stream(Saved(*e));
    TBinaryStreamer fs(&stream);
    fs.StreamInteger();  // the tag
    TTurbineMeasurementInformation loaded(size);
    ASSERT_TRUE(loaded.LoadFromStream(fs, stream));
    EXPECT_EQ(stream.Position(), stream.Size());
    ExpectSameMeasurement(*e, loaded);
    // The record has no place for the corrected level of a sample, so it comes back as kNoValue.
    for (const auto& sample : loaded.DeltaLList()) ExpectClose(kNoValue, sample.CorrectedLAeq());
  }
}

TEST(TurbineMeasurementInformation, CountsBeyondTheDataAreDamage) {
  // Offsets from the end of the record of MakeMeasurement(9, 0, 0, 0):
  // ... point count, background count, sample count, DirectionCorrection.
  struct TCase {
    // With all three lists empty the counts lie next to each other, followed by the eight bytes of
    // DirectionCorrection. This puts them 20, 16 and 12 bytes before the end.
    size_t FromEnd;
    const char* Count;
  } cases[] = {{8 + 4 + 4 + 4, "points"}, {8 + 4 + 4, "background"}, {8 + 4, "samples"}};
  for (const TCase& c : cases) {
    auto e = MakeMeasurement(kOctaveBandCount, 0, 0, 0);
    std::vector<uint8_t> bytes = Saved(*e);
    const int32_t huge = 0x40000000;
    std::memcpy(bytes.data() + bytes.size() - c.FromEnd, &huge, 4);
    TMemoryStream stream(bytes);
    TBinaryStreamer fs(&stream);
    fs.StreamInteger();
    TTurbineMeasurementInformation loaded(kOctaveBandCount);
    EXPECT_FALSE(loaded.LoadFromStream(fs, stream)) << c.Count;
    EXPECT_EQ(loaded.LoadStatus(), lsDamaged) << c.Count;
    // A new entry already has one sample, so one may remain after the failed load, but the huge
    // count must not fill the list.
    EXPECT_LE(loaded.DeltaLList().Count(), 1) << c.Count;
  }
}

TEST(TurbineMeasurementInformation, CloneCopiesThePointsAndTheBackgroundCorrectionButNotResults) {
  auto e = MakeMeasurement(kThirdOctaveBandCount, 4, 2, 3);
  // Set away from 0 so that the 0 expected in the copy proves that the fit results were left out.
  e->ResVector()[0][1] = 0.5;
  auto copy = e->Clone();
  EXPECT_EQ(copy->Name(), u"复制Messung Ost");
  EXPECT_EQ(copy->BackgroundCorrectionType(), 2);
  ExpectClose(0.0, copy->DirectionCorrection());
  ExpectClose(0.0, copy->Lw()[10]);
  ExpectClose(0.0, copy->ResVector()[0][1]);
  ASSERT_EQ(copy->DeltaLList().Count(), 3);
  ExpectClose(44.5 + 2, copy->DeltaLList()[2].CorrectedLAeq());

  // The rest is equal, and changing the copy leaves the source alone.
  copy->SetName(e->Name());
  copy->SetDirectionCorrection(e->DirectionCorrection());
  copy->Lw() = e->Lw();
  ExpectSameMeasurement(*e, *copy);
  // One value is changed in each of the three lists, since a list shared with the source would
  // show only in its own check.
  copy->MeasurementList()[0].CorrectedLw()[3] = 1.0;
  copy->BackgroundList()[0].LwSpectrum()[3] = 1.0;
  copy->DeltaLList()[0].SetLAeq(1.0);
  ExpectClose(29.0 + 3, e->MeasurementList()[0].CorrectedLw()[3]);
  ExpectClose(20.0 + 3, e->BackgroundList()[0].LwSpectrum()[3]);
  ExpectClose(45.0, e->DeltaLList()[0].LAeq());
}

}  // namespace
