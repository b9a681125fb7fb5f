/*
 * Checks the immission levels of a small layout against levels worked out independently from the
 * propagation formulas. The fixture fills a catalogue and a layout that refers to its entries by
 * name and type; LayoutSoundPowers turns the two into one sound power per turbine, and
 * EvaluateImmission carries these to the receivers. Other tests change the layout, the catalogue
 * or the conditions first and look at completeness, limits, kept or dropped contributions and the
 * band breakdown of a path. Changes must come before the sound powers are computed, because the
 * evaluation works on those results.
 */
#include "catalogue/calc/immission_evaluation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <cmath>
#include <functional>
#include <memory>

#include "catalogue/model/turbine_product_information.h"
#include "tests/catalogue/calc/calc_test_support.h"
#include "tests/catalogue/calc/iso9613_reference.h"

namespace {

namespace ref = iso9613_reference;

constexpr double kHubA = 100.0;  // m
constexpr double kHubB = 80.0;   // m
// Ground elevations above the datum. They enter the slant distance only; the ground and Cmet terms
// of PathLevel take heights above the local ground.
constexpr double kElevationB = 20.0;
constexpr double kElevationR1 = 5.0;

// Two product entries given against hub-height speed, so that their
// hub-height levels are the levels entered: A octave, at every speed; B one-
// third octave, only between cut-in 4 and cut-out 20 m/s, in its second mode.
class ImmissionLayoutEvaluation : public ::testing::Test {
 protected:
  ImmissionLayoutEvaluation() {
    auto A = std::make_unique<TTurbineProductInformation>(9, 1);
    A->SetName(u"A");
    A->SetWTTYpe(u"V-1");
    A->SetHubHeight(kHubA);
    A->SetInputType(1);
    for (int V = 1; V <= 25; ++V) A->ModeInformationList()[0].Lw()[V] = LwA(V);
    auto B = std::make_unique<TTurbineProductInformation>(27, 2);
    B->SetName(u"B");
    B->SetWTTYpe(u"N-2");
    B->SetHubHeight(kHubB);
    B->SetInputType(1);
    B->SetCutInSpeed(4);
    B->SetCutOutSpeed(20);
    // Only the second mode gets levels, so evaluating T2 in the wrong mode cannot give the
    // expected values. The layout counts modes from 1: T2's mode 2 is element 1 here.
    for (int V = 1; V <= 25; ++V) B->ModeInformationList()[1].Lw()[V] = LwB(V);
    Catalogue.Add(std::move(A));
    Catalogue.Add(std::move(B));

    Layout.InsertTurbine(0, TLayoutTurbine{u"T1", 0, 0, 0, {u"A", u"V-1"}, 1, std::nullopt, false, std::nullopt});
    Layout.InsertTurbine(
        1, TLayoutTurbine{u"T2", 600, 0, kElevationB, {u"B", u"N-2"}, 2, std::nullopt, false, std::nullopt});
    // R1 is 500 m on the ground from both turbines, with its ear 91 m below either hub: 100 - (5 +
    // 4). Its limit is 40 dB, replaced by 45 dB from 8 m/s on. R2 and R3 have no limit.
    TLayoutReceiver R1{u"R1", 300, 400, 4.0, kElevationR1, 40.0, {{8, 45.0}}};
    TLayoutReceiver Foot{u"R2", 0, 0, 0.0, 0.0, std::nullopt, {}};
    TLayoutReceiver Far{u"R3", 10600, 0, 4.0, 0.0, std::nullopt, {}};
    Layout.InsertReceiver(0, R1);
    Layout.InsertReceiver(1, Foot);
    Layout.InsertReceiver(2, Far);
  }

  // Rises to 105 dB at 13 m/s and stays there. LwB is capped from 10 m/s, where 90 + 15 would
  // exceed its 104 dB.
  static double LwA(int V) { return std::min(92.0 + 1.0 * V, 105.0); }
  static double LwB(int V) { return std::min(90.0 + 1.5 * V, 104.0); }

  // The default spectra of the two kinds in octaves (a one-third-octave
  // spectrum has three equal bands per octave), normalised to 0 dB.
  static std::array<double, 9> Spectrum(bool Thirds) {
    const double Octave[9] = {-10.0, -16.6, -11.0, -7.4, -6.1, -5.8, -8.4, -12.0, -24.0};
    const double Third[9] = {-14.7, -20.3, -15.7, -12.1, -10.8, -10.5, -13.1, -16.7, -28.7};
    std::array<double, 9> Bands;
    double Sum = 0;
    for (int B = 0; B < 9; ++B) {
      // Three equal thirds carry three times the energy of one, so a third-octave level rises by
      // 4.77 dB: -14.7 becomes -9.93 for the lowest octave.
      Bands[B] = Thirds ? Third[B] + 10 * std::log10(3.0) : Octave[B];
      Sum += std::pow(10.0, Bands[B] / 10);
    }
    // Taking the summed level off each band makes the band energies add up to 1, so that adding Lw
    // to the bands gives back Lw in total.
    for (double& Band : Bands) Band -= 10 * std::log10(Sum);
    return Bands;
  }

  // The level one turbine brings to a receiver, worked out from the
  // formulas: LwA(v, b) - (Adiv + Aatm + Agr) summed over the bands, less
  // Cmet. Ground factors 0.5, 10 °C, 70 %.
  static double PathLevel(double Lw, bool Thirds, double Hs, double SourceZ, double Dx, double Dy,
                          double Hr, double ReceiverZ, double C0 = 0.0) {
    const double Dp = std::hypot(Dx, Dy);
    // The distance is kept at 1 m or more, so that its logarithm stays finite and the spreading
    // term does not drop below 11 dB.
    const double D = std::max(std::hypot(Dp, SourceZ - ReceiverZ), 1.0);
    const auto S = Spectrum(Thirds);
    double Energy = 0;
    for (int B = 0; B < 9; ++B) {
      // Exact octave centres in powers of ten: band 5 is 1000 Hz, band 0 is 31.6 Hz.
      const double F = 1000 * std::pow(10.0, 0.3 * (B - 5));
      const int Octave = std::max(B - 1, 0);  // 31.5 Hz takes the 63 Hz ground terms
      const double A = 20 * std::log10(D) + 11 + ref::Alpha(F, 10, 70) * D / 1000 +
                       ref::Agr(Octave, 0.5, 0.5, 0.5, Hs, Hr, Dp);
      Energy += std::pow(10.0, (Lw + S[B] - A) / 10);
    }
    // Cmet does not depend on the band, so it comes off after the summation. It starts beyond ten
    // times the two heights: for T1 and R3 with C0 = 3 it is 3 * (1 - 1040 / 10600) = 2.71 dB.
    const double Cmet = Dp > 10 * (Hs + Hr) ? C0 * (1 - 10 * (Hs + Hr) / Dp) : 0.0;
    return 10 * std::log10(Energy) - Cmet;
  }

  // Adds energies, not decibels: two equal levels give 3.01 dB more than one.
  static double Sum(double A, double B) {
    return 10 * std::log10(std::pow(10.0, A / 10) + std::pow(10.0, B / 10));
  }

  // Expected contributions of T1 and T2 at receiver R and speed V.
  double ExpectedT1(int R, int V, double C0 = 0.0) const {
    // T1 stands at the origin on elevation 0, so its source height above the datum equals its hub
    // height and the receiver's coordinates are the offsets.
    const TLayoutReceiver& Rec = Layout.Receiver(R);
    return PathLevel(LwA(V), false, kHubA, kHubA, Rec.X, Rec.Y, Rec.Height,
                     Rec.Elevation.value_or(0.0) + Rec.Height, C0);
  }
  double ExpectedT2(int R, int V, double C0 = 0.0) const {
    const TLayoutReceiver& Rec = Layout.Receiver(R);
    // Unlike T1, the hub height above ground and the height above the datum differ here: 80 m and
    // 100 m.
    return PathLevel(LwB(V), true, kHubB, kElevationB + kHubB, Rec.X - 600, Rec.Y, Rec.Height,
                     Rec.Elevation.value_or(0.0) + Rec.Height, C0);
  }

  // Reads Layout and Catalogue as they are at the call, so a test has to make its changes first.
  // Sources holds one element per turbine, in the layout's order.
  TImmissionResult Evaluate() const {
    const auto Sources = LayoutSoundPowers(Layout, Catalogue);
    return EvaluateImmission(Layout, Sources);
  }

  TTurbineDatabase Catalogue;
  TImmissionLayout Layout;
};

TEST_F(ImmissionLayoutEvaluation, EveryReceiverGetsTheSumOfTheWorkedOutPaths) {
  const TImmissionResult Result = Evaluate();
  ASSERT_EQ(Result.ReceiverCount(), 3);
  ASSERT_EQ(Result.TurbineCount(), 2);
  for (int R = 0; R < 3; ++R) {
    // Limited to the speeds at which T2 runs, because LwB knows nothing of cut-in and cut-out and
    // would expect a contribution outside them.
    for (int V = 4; V <= 20; ++V) {
      EXPECT_TRUE(Near(Result.Contribution(R, 0, V), ExpectedT1(R, V), 1e-6)) << R << " " << V;
      EXPECT_TRUE(Near(Result.Contribution(R, 1, V), ExpectedT2(R, V), 1e-6)) << R << " " << V;
      EXPECT_TRUE(Near(Result.Level(R, V), Sum(ExpectedT1(R, V), ExpectedT2(R, V)), 1e-6))
          << R << " " << V;
    }
  }
}

TEST_F(ImmissionLayoutEvaluation, OutsideItsOperatingRangeATurbineLeavesTheLevelComplete) {
  // B runs from 4 to 20 m/s: below and above it brings nothing, by right.
  const TImmissionResult Result = Evaluate();
  EXPECT_TRUE(Result.Complete());
  // Speeds on both sides of each bound: 3 and 4 around cut-in, 20 and 21 around cut-out.
  for (const int V : {1, 3, 4, 20, 21, 25}) EXPECT_TRUE(Result.Complete(0, V)) << V;
}

TEST_F(ImmissionLayoutEvaluation, EachWayATurbineDropsOutLeavesItsLevelsIncomplete) {
  // One way to lose T2: Change damages a copy of the layout or catalogue, and the other members
  // say which reason and which speeds the result must report. A missing entry or mode affects all
  // 25 speeds, missing levels only the 4 to 20 m/s at which the entry should radiate.
  struct TCase {
    const char* Name;
    std::function<void(TImmissionLayout&, TTurbineDatabase&)> Change;
    TSoundPowerStatus Reason;
    int FirstSpeed, LastSpeed;  // where T2 is left out
  };
  const TCase Cases[] = {
      {"entry renamed", [](TImmissionLayout&, TTurbineDatabase& C) { C.GetItems(1)->SetName(u"B2"); },
       TSoundPowerStatus::spEntryNotFound, 1, 25},
      {"mode beyond the entry's",
       [](TImmissionLayout& L, TTurbineDatabase&) {
         // Turbine records are replaced whole: take a copy, change it, set it back. B has two
         // modes, so 3 is the first number past them.
         TLayoutTurbine T = L.Turbine(1);
         T.Mode = 3;
         L.SetTurbine(1, T);
       },
       TSoundPowerStatus::spNoSuchMode, 1, 25},
      {"no levels in its mode",
       [](TImmissionLayout&, TTurbineDatabase& C) {
         // The cast gives access to the mode list of the product entry. A level of exactly 0
         // counts as no level.
         auto& B = static_cast<TTurbineProductInformation&>(*C.GetItems(1));
         for (int V = 1; V <= 25; ++V) B.ModeInformationList()[1].Lw()[V] = 0.0;
       },
       TSoundPowerStatus::spNoLevelInRange, 4, 20},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Fresh copies for each case keep its change from reaching the next case or the fixture.
    TImmissionLayout L;
    L.Assign(Layout);
    // An exact copy of the catalogue, through its file.
    const std::string File = (std::filesystem::temp_directory_path() /
                              ("evaluation-" + std::to_string(::getpid()) + ".wt"))
                                 .string();
    Catalogue.SaveToFile(File);
    TTurbineDatabase C;
    ASSERT_TRUE(C.LoadFromFile(File));
    std::filesystem::remove(File);
    Case.Change(L, C);
    // The sound powers must be computed after Change, since they carry the reason for leaving a
    // turbine out.
    const TImmissionResult Result = EvaluateImmission(L, LayoutSoundPowers(L, C));
    // An assertion that stops the test, as the next checks index the first element.
    ASSERT_EQ(Result.LeftOut().size(), 1u);
    EXPECT_EQ(Result.LeftOut()[0].Turbine, 1);
    EXPECT_EQ(Result.LeftOut()[0].Reason, Case.Reason);
    for (int V = 1; V <= 25; ++V) {
      // Completeness depends on the speed alone here, equally for each receiver. The last check in
      // this loop compares levels only where Lacks holds.
      const bool Lacks = V >= Case.FirstSpeed && V <= Case.LastSpeed;
      for (int R = 0; R < Result.ReceiverCount(); ++R) EXPECT_EQ(Result.Complete(R, V), !Lacks) << V;
      EXPECT_EQ(Result.LeftOutAt(V), Lacks ? std::vector<int>{1} : std::vector<int>{}) << V;
      // The others still count: T1's level stands.
      EXPECT_TRUE(Near(Result.Level(0, V), ExpectedT1(0, V), 1e-6) || !Lacks) << V;
    }
  }
}

TEST_F(ImmissionLayoutEvaluation, DroppedContributionsComputeOnDemandToTheKeptOnes) {
  const auto Sources = LayoutSoundPowers(Layout, Catalogue);
  const TImmissionResult Kept = EvaluateImmission(Layout, Sources, TContributions::cnKeep);
  const TImmissionResult Dropped = EvaluateImmission(Layout, Sources, TContributions::cnDrop);
  EXPECT_FALSE(Dropped.HasContributions());
  const TImmissionEvaluator Evaluator(Layout, Sources);
  // One row of 25 speeds per turbine: turbine T at speed V is element T * 25 + V - 1.
  // ReceiverLevels gets a bare pointer, so the buffer must be large enough for both turbines.
  std::vector<double> Contributions(2 * 25);
  for (int R = 0; R < 3; ++R) {
    const auto Levels = Evaluator.ReceiverLevels(Layout.Receiver(R), Contributions.data());
    for (int V = 1; V <= 25; ++V) {
      // Bit for bit: one summation, in one order.
      EXPECT_EQ(Dropped.Level(R, V), Kept.Level(R, V));
      EXPECT_EQ(Levels[V - 1], Kept.Level(R, V));
      for (int T = 0; T < 2; ++T) EXPECT_EQ(Contributions[T * 25 + V - 1], Kept.Contribution(R, T, V));
    }
  }
}

TEST_F(ImmissionLayoutEvaluation, ATurbineWithoutLevelAtASpeedContributesNothingThere) {
  const TImmissionResult Result = Evaluate();
  for (const int V : {1, 2, 3, 21, 25}) {
    for (int R = 0; R < 3; ++R) {
      // An exact comparison, since kNoValue is a marker and not a computed level.
      EXPECT_EQ(Result.Contribution(R, 1, V), kNoValue) << R << " " << V;
      EXPECT_TRUE(Near(Result.Level(R, V), ExpectedT1(R, V), 1e-6)) << R << " " << V;
    }
  }
}

TEST_F(ImmissionLayoutEvaluation, ReceiversAtTheFootAndTenKilometresAwayGetFiniteLevels) {
  const TImmissionResult Result = Evaluate();
  // R2 stands at T1's foot: d is the hub height.
  const auto Sources = LayoutSoundPowers(Layout, Catalogue);
  const TPathBreakdown Foot =
      PathBreakdown(Layout.Turbine(0), Sources[0].HubHeight, Layout.Receiver(1),
                    Layout.Conditions(), BandAbsorption(Layout.Conditions().Air));
  // Exact as well: the ground offsets are both 0, which leaves the hub height as the whole
  // distance.
  EXPECT_EQ(Foot.GroundDistance, 0.0);
  EXPECT_EQ(Foot.Distance, kHubA);
  // R3 is 10 km from T2.
  const TPathBreakdown Far =
      PathBreakdown(Layout.Turbine(1), Sources[1].HubHeight, Layout.Receiver(2),
                    Layout.Conditions(), BandAbsorption(Layout.Conditions().Air));
  EXPECT_EQ(Far.GroundDistance, 10000.0);
  for (int V = 1; V <= 25; ++V) {
    EXPECT_TRUE(std::isfinite(Result.Level(1, V)) && Result.Level(1, V) > kNoValue) << V;
    EXPECT_TRUE(std::isfinite(Result.Level(2, V)) && Result.Level(2, V) > kNoValue) << V;
    // R2 is 100 m from T1's hub against R1's 508 m. R3 is ten kilometres or more from both
    // turbines, where spreading alone takes about 26 dB more than at R1, hence the margin of 20
    // dB.
    EXPECT_GT(Result.Level(1, V), Result.Level(0, V)) << V;
    EXPECT_LT(Result.Level(2, V), Result.Level(0, V) - 20) << V;
  }
}

TEST_F(ImmissionLayoutEvaluation, MeteorologicalCorrectionAndLA90LowerThePaths) {
  TImmissionConditions Conditions = Layout.Conditions();
  Conditions.C0 = 3.0;
  Conditions.ReportLA90 = true;
  Layout.SetConditions(Conditions);
  const TImmissionResult Result = Evaluate();
  for (int R = 0; R < 3; ++R) {
    const double T1 = ExpectedT1(R, 12, 3.0);
    const double T2 = ExpectedT2(R, 12, 3.0);
    // LA90 reporting lowers each contribution by 2 dB. The same shift on both turbines lowers
    // their energy sum by 2 dB too, so the total can be checked in the same way.
    EXPECT_TRUE(Near(Result.Contribution(R, 0, 12), T1 - 2.0, 1e-6)) << R;
    EXPECT_TRUE(Near(Result.Level(R, 12), Sum(T1, T2) - 2.0, 1e-6)) << R;
  }
  // R3 lies beyond 10 (hs + hr) of both turbines: Cmet is there.
  EXPECT_LT(Result.Level(2, 12), Sum(ExpectedT1(2, 12), ExpectedT2(2, 12)) - 2.0 - 1.0);
}

TEST_F(ImmissionLayoutEvaluation, MarginIsTheLimitLessTheLevelWithTheLimitOfTheSpeed) {
  const TImmissionResult Result = Evaluate();
  for (int V = 1; V <= 25; ++V) {
    const double Limit = V < 8 ? 40.0 : 45.0;
    ASSERT_TRUE(Result.Limit(0, V).has_value());
    EXPECT_EQ(*Result.Limit(0, V), Limit);
    EXPECT_TRUE(Near(*Result.Margin(0, V), Limit - Result.Level(0, V), 1e-12));
    // A level exactly at the limit is not over it. R2, without a limit, has no margin and cannot
    // be over.
    EXPECT_EQ(Result.OverLimit(0, V), Result.Level(0, V) > Limit);
    EXPECT_FALSE(Result.Margin(1, V).has_value());
    EXPECT_FALSE(Result.OverLimit(1, V));
  }
}

TEST_F(ImmissionLayoutEvaluation, PathLevelsGiveTheBandBreakdownOfTheContribution) {
  const auto Sources = LayoutSoundPowers(Layout, Catalogue);
  const TImmissionResult Result = EvaluateImmission(Layout, Sources);
  const TPathBreakdown Path =
      PathBreakdown(Layout.Turbine(1), Sources[1].HubHeight, Layout.Receiver(0),
                    Layout.Conditions(), BandAbsorption(Layout.Conditions().Air));
  // The path holds no wind speed, so one breakdown serves all speeds; the speed enters here with
  // the sound power.
  const TPathLevels Levels = PathLevels(Sources[1], Path, 10);
  EXPECT_TRUE(Near(Levels.Total, Result.Contribution(0, 1, 10), 1e-9));
  // Linear levels are the A-weighted ones less the A-weighting: 31.5 Hz is -39.4 dB.
  EXPECT_TRUE(Near(Levels.SoundPower[0], Levels.SoundPowerA[0] + 39.4, 1e-12));
  // Band 3 is the 250 Hz octave. What arrives in a band is its sound power less the attenuation
  // terms of that band.
  EXPECT_TRUE(Near(Levels.ImmissionA[3], Levels.SoundPowerA[3] - Path.Bands[3].Total(), 1e-12));
  // d with the elevations: T2's hub 100 m above the datum, R1's ear at 9 m.
  EXPECT_TRUE(
      Near(Path.Distance, std::hypot(500.0, kElevationB + kHubB - kElevationR1 - 4.0), 1e-9));
}

}  // namespace
