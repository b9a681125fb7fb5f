#include "catalogue/calc/immission_detail_selection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "catalogue/calc/used_entries_digest.h"
#include "catalogue/model/turbine_product_information.h"

namespace {

// A result whose levels are written directly: receiver R at speed V has
// Base[R] + V / 10 dB, limits as given.
TImmissionResult MakeResult(const std::vector<double>& Base,
                            const std::vector<std::optional<double>>& Limits) {
  TImmissionResult Result(static_cast<int>(Base.size()), 0, TContributions::cnDrop);
  for (size_t R = 0; R < Base.size(); ++R)
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
      Result.LevelsOf(static_cast<int>(R))[V - kMinWindSpeed] = Base[R] + V / 10.0;
      Result.SetLimit(static_cast<int>(R), V, Limits[R]);
    }
  return Result;
}

TEST(DetailReceivers, ASmallLayoutShowsEveryReceiver) {
  const TImmissionResult Result = MakeResult({30, 40, 35}, {40.0, std::nullopt, 45.0});
  EXPECT_EQ(DetailReceivers(Result), (std::vector<int>{0, 1, 2}));
}

TEST(DetailReceivers, ALargeLayoutShowsTheReceiversOverOrNearestTheirLimitsInReceiverOrder) {
  // 25 receivers; receiver R is 25 - R dB under its limit at the top speed,
  // except three without a limit (loudest of all) and one over its limit.
  std::vector<double> Base;
  std::vector<std::optional<double>> Limits;
  for (int R = 0; R < 25; ++R) {
    Base.push_back(30.0);
    Limits.push_back(30.0 + 2.5 + (25 - R));
  }
  Limits[3] = Limits[7] = Limits[11] = std::nullopt;
  Base[3] = Base[7] = Base[11] = 60.0;
  Limits[0] = 31.0;  // over by 1.5 dB
  const TImmissionResult Result = MakeResult(Base, Limits);
  const std::vector<int> Detail = DetailReceivers(Result, 20);
  ASSERT_EQ(Detail.size(), 20u);
  EXPECT_TRUE(std::is_sorted(Detail.begin(), Detail.end()));
  // Over the limit first; the ones without a limit come after every one
  // with a limit, so they are left out here, as are the two furthest below.
  EXPECT_EQ(Detail.front(), 0);
  for (const int Left : {1, 2, 3, 7, 11})
    EXPECT_EQ(std::count(Detail.begin(), Detail.end(), Left), 0) << Left;
}

TEST(DetailWindSpeed, IsTheSpeedOfTheHighestLevelRelativeToItsLimit) {
  TImmissionResult Result = MakeResult({30, 30}, {40.0, 50.0});
  // Receiver 1 comes nearest its limit at 6 m/s, receiver 0 at 25 m/s.
  Result.LevelsOf(1)[6 - kMinWindSpeed] = 49.5;
  EXPECT_EQ(DetailWindSpeed(Result), 6);
  // Without any limit: the speed of the highest level.
  TImmissionResult NoLimits = MakeResult({30, 20}, {std::nullopt, std::nullopt});
  EXPECT_EQ(DetailWindSpeed(NoLimits), 25);
  // Without any level: none.
  EXPECT_FALSE(DetailWindSpeed(TImmissionResult(2, 0, TContributions::cnDrop)).has_value());
}

TEST(UsedEntriesDigest, ChangesWithAnEditOfAnEntryUsedAndOnlyThen) {
  TTurbineDatabase Catalogue;
  for (const char16_t* Name : {u"A", u"B", u"C"}) {
    auto Entry = std::make_unique<TTurbineProductInformation>(9, 1);
    Entry->SetName(Name);
    Entry->SetWTTYpe(u"V");
    Catalogue.Add(std::move(Entry));
  }
  TImmissionLayout Layout;
  Layout.InsertTurbine(0, TLayoutTurbine{u"T1", 0, 0, 0, {u"C", u"V"}, 1, std::nullopt, false,
                                         std::nullopt});
  Layout.InsertTurbine(1, TLayoutTurbine{u"T2", 0, 0, 0, {u"A", u"V"}, 1, std::nullopt, false,
                                         std::nullopt});
  Layout.InsertTurbine(2, TLayoutTurbine{u"T3", 0, 0, 0, {u"A", u"V"}, 1, std::nullopt, false,
                                         std::nullopt});
  const std::string Before = UsedEntriesDigest(Layout, Catalogue);
  EXPECT_EQ(Before.size(), kEntriesDigestDigits);
  // Catalogue order, each entry once.
  EXPECT_EQ(UsedEntries(Layout, Catalogue),
            (std::vector<const TTurbineInfo*>{Catalogue.GetItems(0), Catalogue.GetItems(2)}));
  Catalogue.GetItems(1)->SetHubHeight(99.0);  // not used
  EXPECT_EQ(UsedEntriesDigest(Layout, Catalogue), Before);
  Catalogue.GetItems(2)->SetHubHeight(99.0);  // used by T1
  EXPECT_NE(UsedEntriesDigest(Layout, Catalogue), Before);
  EXPECT_EQ(UsedEntriesDigest(TImmissionLayout(), Catalogue), "");
  // The saved and read catalogue gives the digest of the one in memory.
  const std::string File = (std::filesystem::temp_directory_path() /
                            ("digest-" + std::to_string(::getpid()) + ".wt"))
                               .string();
  Catalogue.SaveToFile(File);
  TTurbineDatabase Read;
  ASSERT_TRUE(Read.LoadFromFile(File));
  std::filesystem::remove(File);
  EXPECT_EQ(UsedEntriesDigest(Layout, Read), UsedEntriesDigest(Layout, Catalogue));
}

}  // namespace
