// A copy of an entry (the window's "copy entry") evaluates to the same
// results as its original, bit for bit.

#include <gtest/gtest.h>

#include "catalogue/calc/entry_evaluation.h"
#include "tests/catalogue/model/sample_entries.h"

namespace {

TEST(EntryCopy, HubHeightProductGivesTheOriginalsSoundPowers) {
  auto original = MakeProduct(kOctaveBandCount, 3);
  ASSERT_EQ(original->InputType(), itAtHubHeight);
  auto copy = original->Clone();
  EvaluateEntry(*original);
  EvaluateEntry(*copy);
  for (int mode = 0; mode < 3; ++mode)
    EXPECT_EQ(copy->ModeInformationList()[mode].LwHubHeight().Values(),
              original->ModeInformationList()[mode].LwHubHeight().Values())
        << "mode " << mode;
}

// Background correction 2 (6 dB) drops other points than the default 1.
TEST(EntryCopy, MeasurementGivesTheOriginalsResults) {
  for (const int correction : {TTurbineMeasurementInformation::kNoBackgroundCorrection,
                               TTurbineMeasurementInformation::kBackgroundCorrection6dB}) {
    auto original = MakeMeasurement(kOctaveBandCount, 6, 4, 3);
    original->SetBackgroundCorrectionType(correction);
    for (int i = 0; i < original->BackgroundList().Count(); ++i)
      original->BackgroundList()[i].SetV10(4.0 + i * 0.5);
    auto copy = original->Clone();
    EvaluateEntry(*original);
    EvaluateEntry(*copy);
    EXPECT_EQ(copy->Lw().Values(), original->Lw().Values()) << correction;
    EXPECT_EQ(copy->Spectrum(), original->Spectrum()) << correction;
    EXPECT_EQ(copy->DirectionCorrection(), original->DirectionCorrection()) << correction;
  }
}

}  // namespace
