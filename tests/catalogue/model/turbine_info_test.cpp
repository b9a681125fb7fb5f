// The general entry data, the record classes and their lists.
#include <gtest/gtest.h>

#include "catalogue/model/catalogue_texts.h"
#include "catalogue/model/delta_l_list.h"
#include "catalogue/model/mode_color.h"
#include "catalogue/model/mode_information_list.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "entry_compare.h"
#include "lib/date_time.h"

namespace {

TEST(TurbineInfo, NewEntryHasTheDefaults) {
  TTurbineProductInformation e(kOctaveBandCount, 1);
  EXPECT_EQ(e.Name(), u"新的涡轮机");
  EXPECT_TRUE(e.Manufacturer().empty());
  EXPECT_TRUE(e.WTTYpe().empty());
  ExpectClose(80.0, e.HubHeight());
  EXPECT_EQ(e.CutInSpeed(), 1);
  EXPECT_EQ(e.CutOutSpeed(), 25);
  ExpectClose(0.05, e.Roughness());
  ExpectClose(60.0, e.RotorWidth());
  ExpectClose(0.0, e.DirectionCorrection());
  EXPECT_EQ(e.ResultType(), mtAWeighted);
  EXPECT_TRUE(e.EntryImage().Empty());
  EXPECT_TRUE(e.Notes().empty());
  // Modified starts as today's date without a time of day.
  ExpectClose(Date(), e.Modified());
}

TEST(TurbineInfo, OctaveAndThirdOctaveEntriesHaveTheirDefaultSpectrumAndBands) {
  TTurbineProductInformation octave(kOctaveBandCount, 1);
  ExpectClose({-10.0, -16.6, -11.0, -7.4, -6.1, -5.8, -8.4, -12.0, -24.0}, octave.Spectrum());
  ExpectClose({31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000}, octave.FreqSpectrum());
  EXPECT_EQ(octave.getSpectrumDescription(), u"倍频程");

  TTurbineProductInformation third(kThirdOctaveBandCount, 1);
  ASSERT_EQ(third.Spectrum().size(), 27u);
  // One level for each group of three neighbouring bands: band b takes groups[b / 3], so band 16
  // gets groups[5], which is -10.5.
  const double groups[] = {-14.7, -20.3, -15.7, -12.1, -10.8, -10.5, -13.1, -16.7, -28.7};
  for (size_t b = 0; b < 27; ++b) ExpectClose(groups[b / 3], third.Spectrum()[b]);
  ExpectClose(25.0, third.FreqSpectrum().front());
  // The middle band of a group has the centre frequency of the matching octave band: octave band 5
  // is 1000 Hz, and 3 * 5 + 1 = 16.
  ExpectClose(1000.0, third.FreqSpectrum()[16]);
  ExpectClose(10000.0, third.FreqSpectrum().back());
  EXPECT_EQ(third.getSpectrumDescription(), u"1/3倍频程");
}

TEST(TurbineInfo, ClassTypeNamesTheKind) {
  EXPECT_EQ(TTurbineProductInformation(kOctaveBandCount, 1).getClassType(), u"产品信息");
  EXPECT_EQ(TTurbineMeasurementInformation(kOctaveBandCount).getClassType(), u"测量");
}

TEST(TurbineInfo, SetSpectrumRefusesAnotherBandCount) {
  TTurbineProductInformation e(kOctaveBandCount, 1);
  // The band count of an entry is fixed when it is created. A spectrum of another length raises
  // and is not cut or padded, unlike the points of a measurement list.
  EXPECT_THROW(e.SetSpectrum(std::vector<double>(27, 0.0)), std::invalid_argument);
  e.SetSpectrum(std::vector<double>(9, -1.0));
  ExpectClose(std::vector<double>(9, -1.0), e.Spectrum());
}

TEST(TurbineInfo, CloneIsNamedCopyAndLeavesOutTheDirectionCorrection) {
  TTurbineProductInformation e(kOctaveBandCount, 1);
  e.SetName(u"A");
  e.SetDirectionCorrection(2.5);
  e.EntryImage().SetSize(2, 3, 0xFF123456);
  e.Notes().push_back(u"note");
  auto copy = e.Clone();
  EXPECT_EQ(copy->Name(), u"复制A");
  // The correction of 2.5 is not taken over; the copy starts from the default 0.
  ExpectClose(0.0, copy->DirectionCorrection());
  EXPECT_TRUE(copy->EntryImage() == e.EntryImage());
  // Changing the copy's notes and picture must leave the source as it was, so the two may not
  // share either of them.
  copy->Notes().push_back(u"more");
  copy->EntryImage().SetPixel(0, 0, 0);
  EXPECT_EQ(e.Notes().size(), 1u);
  EXPECT_EQ(e.EntryImage().Pixel(0, 0), 0xFF123456u);
}

TEST(RecordClasses, StartWithoutValues) {
  TMeasurement point(kThirdOctaveBandCount);
  ExpectClose(kNoValue, point.V10());
  ExpectClose(kNoValue, point.Lw());
  ExpectClose(std::vector<double>(27, kNoValue), point.LwSpectrum());
  ExpectClose(std::vector<double>(27, kNoValue), point.CorrectedLw());

  TModeInfo mode;
  // The series are indexed by wind speed from kMinWindSpeed to kMaxWindSpeed. Power holds integers
  // and has its own mark for a missing value, kNoPower.
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
    ExpectClose(kNoValue, mode.Lw()[v]);
    EXPECT_EQ(mode.Power()[v], kNoPower);
    ExpectClose(kNoValue, mode.LwHubHeight()[v]);
  }
}

TEST(DeltaLList, ResizeKeepsSamplesAndAppendsEmptyOnes) {
  TDeltaLList list;
  list.Resize(1);
  list[0].SetLAeq(50.0);
  list[0].SetDistance(120.0);
  list.Resize(3);
  ASSERT_EQ(list.Count(), 3);
  ExpectClose(50.0, list[0].LAeq());
  ExpectClose(120.0, list[0].Distance());
  // Samples added by Resize have no levels, but their distance starts at 0 and not at kNoValue.
  for (int i = 1; i < 3; ++i) {
    ExpectClose(kNoValue, list[i].LAeq());
    ExpectClose(kNoValue, list[i].BGLAeq());
    ExpectClose(kNoValue, list[i].CorrectedLAeq());
    ExpectClose(0.0, list[i].Distance());
  }
  // A negative count is taken as 0 and empties the list.
  list.Resize(-1);
  EXPECT_EQ(list.Count(), 0);
}

TEST(ModeInformationList, ShrinkingDropsTheLastModes) {
  TModeInformationList list;
  list.Resize(3);
  list[0].Lw()[5] = 101.0;
  list[1].Lw()[5] = 102.0;
  // Modes are dropped from the end, so the ones that remain keep both their index and their
  // values.
  list.Resize(2);
  ASSERT_EQ(list.Count(), 2);
  ExpectClose(101.0, list[0].Lw()[5]);
  ExpectClose(102.0, list[1].Lw()[5]);
  list.Resize(0);
  EXPECT_TRUE(list.IsEmpty());
}

TEST(ModeColor, GivesTheSeriesColoursAndRedOtherwise) {
  // Red sits in the low byte: the fallback red is 0x0000FF, which makes the 0xFF0000 of series 1
  // blue.
  EXPECT_EQ(ModeColor(1), 0xFF0000u);
  EXPECT_EQ(ModeColor(2), 0x008000u);
  EXPECT_EQ(ModeColor(3), 0x000000u);
  EXPECT_EQ(ModeColor(4), 0x800080u);
  // Series numbers start at 1, so 0 gets the fallback just like 5, the first number above the
  // range.
  EXPECT_EQ(ModeColor(0), 0x0000FFu);
  EXPECT_EQ(ModeColor(5), 0x0000FFu);
}

}  // namespace
