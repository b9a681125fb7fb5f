#include <exception>
#include <filesystem>
#include <system_error>

#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/print/qt/report_pdf.h"

int RunReport(const TCliArguments& A, TCliStreams& Io) {
  TLoadedCatalogue loaded = LoadCatalogueFile(A.Input, Io.Err);
  if (!loaded.Db) return loaded.Status;
  TTurbineDatabase& db = *loaded.Db;
  if (A.Entry > db.Count() && loaded.Status == kExitDamaged) {
    // The entry may well be in the file, behind the damage: not a usage fault.
    Io.Err << "velmora-cli: entry " << A.Entry << " of " << A.Input
           << " cannot be read because of the damage\n";
    return kExitDamaged;
  }
  if (A.Entry > db.Count()) {
    Io.Err << "velmora-cli: " << A.Input << " has " << db.Count()
           << (db.Count() == 1 ? " entry" : " entries") << "; there is no entry " << A.Entry
           << "\n\n"
           << UsageText();
    return kExitUsage;
  }
  TTurbineInfo& entry = *db.GetItems(A.Entry - 1);
  // The report shows the entry as the window does once it is selected.
  EvaluateEntry(entry);

  // Written beside the target and renamed over it when complete, so that a
  // failed run never leaves a half-written report under the name asked for.
  const std::string partial = A.Output + ".part";
  try {
    // The print dialog's defaults: name and manufacturer in the header, the
    // time of printing and the page number in the footer, no chart.
    WriteReportPdf(entry, partial, TReportPdfOptions{});
    std::filesystem::rename(partial, A.Output);
  } catch (const std::exception& e) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    Io.Err << "velmora-cli: cannot write " << A.Output << ": " << e.what() << '\n';
    return kExitCannotRead;
  }
  return loaded.Status;
}
