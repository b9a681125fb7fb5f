// velmora-cli compare: the sound power of several entries side by side, as
// CSV (wind speeds as rows, one column per product mode and measurement
// entry) or as a printed comparison.

#include <exception>

#include "catalogue/calc/comparison_series.h"
#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/cli/cli_text.h"
#include "catalogue/cli/report_output.h"
#include "catalogue/print/comparison_csv.h"
#include "catalogue/print/qt/comparison_pdf.h"
#include "lib/atomic_file.h"

int RunCompare(const TCliArguments& A, TCliStreams& Io) {
  TLoadedCatalogue loaded = LoadCatalogueFile(A.Input, Io.Err);
  if (!loaded.Db) return loaded.Status;
  const TTurbineDatabase& db = *loaded.Db;
  // The list is checked against the catalogue before it is expanded.
  if (const int entry = A.Entries.FirstAbove(db.Count()); entry != 0) {
    Io.Err << "velmora-cli: " << NoSuchEntryText(A.Input, db.Count(), entry) << '\n';
    return loaded.Status == kExitDamaged ? kExitDamaged : kExitUsage;
  }
  std::vector<int> indexes;
  for (const int entry : A.Entries.Expand()) indexes.push_back(entry - 1);
  const std::vector<TComparisonSeries> series = ComparisonSeries(
      db, indexes, A.At10m ? TWindSpeedReference::ws10m : TWindSpeedReference::wsHubHeight);
  const std::string csv = A.Output.ends_with(".pdf") ? std::string() : ComparisonCsv(series);
  if (csv.size() > 0 && (A.Output.empty() || A.Output == kStandardOutput)) {
    Io.Out << csv;
    Io.Out.flush();
    return loaded.Status;
  }
  try {
    if (csv.empty()) {
      WriteReportOutput(A.Output, Io.Out,
                        [&](TStream& Pdf) { WriteComparisonPdf(series, A.At10m, Pdf); });
    } else {
      ReplaceFile(A.Output, csv.data(), csv.size());
    }
  } catch (const std::exception& e) {
    Io.Err << "velmora-cli: " << MessageNamingFile(A.Output, e.what()) << '\n';
    return kExitCannotRead;
  }
  return loaded.Status;
}
