#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/cli/cli_text.h"
#include "catalogue/cli/command_output.h"
#include "catalogue/cli/progress.h"
#include "catalogue/cli/report_output.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/print/qt/qt_painter_surface.h"
#include "catalogue/print/qt/report_pdf.h"
#include "catalogue/print/qt/results_chart_renderer.h"

namespace {

// The results page of an entry shows first the sound power of all modes
// (product) or the total over all bands (measurement).
TResultsChart FirstResultsChart(const TTurbineInfo& Entry) {
  if (const auto* product = dynamic_cast<const TTurbineProductInformation*>(&Entry))
    return ProductResultsChart(*product, kProductViewLw);
  if (const auto* measurement = dynamic_cast<const TTurbineMeasurementInformation*>(&Entry))
    return MeasurementResultsChart(*measurement, measurement->SpectrumSize());
  return {};
}

// The caption the results page gives that view.
std::u16string FirstResultsChartCaption(const TTurbineInfo& Entry) {
  return Entry.Kind() == ekProduct ? u"Lw" : u"总 [dB(A)]";
}

}  // namespace

int RunReport(const TCliArguments& A, TCliStreams& Io) {
  TLoadedCatalogue loaded = LoadCatalogueFile(A.Input, Io.Err);
  if (!loaded.Db) return loaded.Status;
  TTurbineDatabase& db = *loaded.Db;
  std::vector<int> entries;
  if (A.AllEntries)
    for (int e = 1; e <= db.Count(); ++e) entries.push_back(e);
  if (entries.empty() && A.Entries.Empty()) {
    Io.Err << "velmora-cli: " << CliText(TCliText::tr("%1 没有可报告的项目").arg(CliArg(A.Input)))
           << '\n';
    return loaded.Status == kExitDamaged ? kExitDamaged : kExitUsage;
  }
  // The list is checked against the catalogue before it is expanded.
  if (const int e = A.Entries.FirstAbove(db.Count()); e != 0) {
    if (loaded.Status == kExitDamaged) {
      // The entry may well be in the file, behind the damage: not a usage fault.
      Io.Err << "velmora-cli: "
             << CliText(TCliText::tr("由于损坏, 无法读取 %2 的项目 %1").arg(e).arg(CliArg(A.Input)))
             << '\n';
      return kExitDamaged;
    }
    Io.Err << UsageErrorText(NoSuchEntryText(A.Input, db.Count(), e));
    return kExitUsage;
  }
  if (!A.AllEntries) entries = A.Entries.Expand();

  try {
    // The print dialog's defaults: name and manufacturer in the header, the
    // time of printing and the page number in the footer; the chart when
    // asked for, in the view the results page shows first.
    TReportPdfOptions options;
    options.IncludeGraphs = A.Chart;
    TProgress progress(ProgressStream(Io), "report", entries.size());
    WriteReportOutput(A.Output, Io.Out, [&](TStream& Pdf) {
      TReportPdfWriter writer(Pdf, options);
      for (size_t i = 0; i < entries.size(); ++i) {
        TTurbineInfo& entry = *db.GetItems(entries[i] - 1);
        // The report shows the entry as the window does once it is selected.
        EvaluateEntry(entry);
        // Drawn as vectors on the page, not as a bitmap of the chart.
        const TPicture chart =
            A.Chart ? ResultsChartPicture(FirstResultsChart(entry), kResultsChartDefaultSize)
                    : TPicture();
        writer.Add(entry, A.Chart ? &chart : nullptr, FirstResultsChartCaption(entry));
        progress.Step(i + 1);
      }
      writer.Finish();
      progress.Finish();
    });
  } catch (const std::exception& e) {
    Io.Err << "velmora-cli: " << MessageNamingFile(A.Output, e.what()) << '\n';
    return kExitCannotRead;
  }
  return loaded.Status;
}
