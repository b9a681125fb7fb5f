#include <exception>
#include <filesystem>
#include <system_error>

#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/cli/cli_text.h"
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
  if (A.Entry > db.Count() && loaded.Status == kExitDamaged) {
    // The entry may well be in the file, behind the damage: not a usage fault.
    Io.Err << "velmora-cli: "
           << CliText(
                  TCliText::tr("由于损坏, 无法读取 %2 的项目 %1").arg(A.Entry).arg(CliArg(A.Input)))
           << '\n';
    return kExitDamaged;
  }
  if (A.Entry > db.Count()) {
    const QString missing = db.Count() == 1
                                ? TCliText::tr("%1 有 %2 个项目; 没有项目 %3", "one entry")
                                : TCliText::tr("%1 有 %2 个项目; 没有项目 %3", "several entries");
    Io.Err << "velmora-cli: " << CliText(missing.arg(CliArg(A.Input)).arg(db.Count()).arg(A.Entry))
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
    // time of printing and the page number in the footer; the chart when
    // asked for, in the view the results page shows first.
    TReportPdfOptions options;
    const TPicture chart =
        A.Chart ? ToPicture(RenderResultsChart(FirstResultsChart(entry), kResultsChartDefaultSize))
                : TPicture();
    if (A.Chart) {
      options.IncludeGraphs = true;
      options.Chart = &chart;
      options.ChartCaption = FirstResultsChartCaption(entry);
    }
    WriteReportPdf(entry, partial, options);
    std::filesystem::rename(partial, A.Output);
  } catch (const std::exception& e) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    Io.Err << "velmora-cli: cannot write " << A.Output << ": " << e.what() << '\n';
    return kExitCannotRead;
  }
  return loaded.Status;
}
