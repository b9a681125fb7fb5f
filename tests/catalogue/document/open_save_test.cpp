// Opening a catalogue Velmora wrote and saving it without an edit keeps every
// byte: showing an entry evaluates it the way every program does, and that
// evaluation gives back exactly the results the file holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "lib/memory_stream.h"
#include "tests/catalogue/model/sample_entries.h"

namespace {

std::vector<uint8_t> Saved(const TTurbineDatabase& Catalogue) {
  TMemoryStream memory;
  Catalogue.SaveToMemory(memory, "catalogue.wt");
  return memory.Bytes();
}

std::vector<uint8_t> FileBytes(const std::string& Name) {
  std::ifstream file(Name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// How many bytes differ (a size change counts its difference).
size_t ChangedBytes(const std::vector<uint8_t>& A, const std::vector<uint8_t>& B) {
  size_t changed = A.size() > B.size() ? A.size() - B.size() : B.size() - A.size();
  for (size_t i = 0; i < std::min(A.size(), B.size()); ++i) changed += A[i] != B[i];
  return changed;
}

// Opens Bytes as the window does, shows every entry in turn, and saves.
std::vector<uint8_t> OpenShowEverythingAndSave(const std::vector<uint8_t>& Bytes) {
  auto catalogue = std::make_unique<TTurbineDatabase>();
  TMemoryStream stream(Bytes);
  TBinaryStreamer streamer(&stream);
  EXPECT_TRUE(catalogue->LoadFromStream(streamer, stream));
  TCatalogueDocument document;
  document.SetCatalogue(std::move(catalogue), QStringLiteral("catalogue.wt"));
  for (int row = 0; row < document.Catalogue()->Count(); ++row)
    document.SelectEntry(document.Catalogue()->GetItems(row));
  EXPECT_FALSE(document.IsModified());
  return Saved(*document.Catalogue());
}

TEST(OpenAndSave, TheShippedDemoCatalogueKeepsEveryByte) {
  const std::vector<uint8_t> file = FileBytes(VELMORA_DEMO_CATALOGUE);
  ASSERT_GT(file.size(), 1000u);
  const std::vector<uint8_t> saved = OpenShowEverythingAndSave(file);
  EXPECT_TRUE(saved == file) << ChangedBytes(saved, file) << " bytes changed";
}

// Catalogues as Velmora writes them: every entry evaluated (by an edit, or
// by velmora-cli's build of an evaluated dump), of both kinds and both band
// widths, with sample counts the evaluation had to bring into range.
TEST(OpenAndSave, CataloguesVelmoraWroteKeepEveryByte) {
  struct TCase {
    const char* Name;
    int SpectrumSize;
    int Points;
    int Background;
    int Samples;
  };
  for (const TCase& c : {TCase{"octaves", kOctaveBandCount, 6, 3, 3},
                         TCase{"thirds", kThirdOctaveBandCount, 5, 0, 1},
                         TCase{"no samples", kOctaveBandCount, 4, 2, 0},
                         TCase{"too many samples", kOctaveBandCount, 3, 1, 9}}) {
    TTurbineDatabase catalogue;
    catalogue.Add(MakeProduct(c.SpectrumSize, 3));
    catalogue.Add(MakeMeasurement(c.SpectrumSize, c.Points, c.Background, c.Samples));
    for (int row = 0; row < catalogue.Count(); ++row) EvaluateEntry(*catalogue.GetItems(row));
    const std::vector<uint8_t> written = Saved(catalogue);
    const std::vector<uint8_t> saved = OpenShowEverythingAndSave(written);
    EXPECT_TRUE(saved == written) << c.Name << ": " << ChangedBytes(saved, written)
                                  << " bytes changed";
  }
}

}  // namespace
