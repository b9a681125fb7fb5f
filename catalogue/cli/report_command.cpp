#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/print/qt/qt_painter_surface.h"
#include "catalogue/print/qt/report_pdf.h"
#include "catalogue/print/qt/results_chart_renderer.h"
#include "lib/atomic_file.h"
#include "lib/file_stream.h"
#include "lib/stream_errors.h"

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

constexpr int32_t kCopyBlockSize = 1 << 16;  // bytes

// The PDF writer takes a file name only: the report is drawn into a file of
// its own in the platform temp directory (not the program temp directory,
// which every velmora-cli shares and empties when it ends), which then
// replaces Output as a whole (so a failed run never leaves a half-written
// report under the name asked for, nor replaces anything but a regular
// file), or goes to Out for "-".
void WriteReportOutput(const std::string& Output, std::ostream& Out,
                       const std::function<void(const std::string& Pdf)>& Draw) {
  std::error_code ignored;
  std::string drawn =
      (std::filesystem::temp_directory_path(ignored) / "velmora-report-XXXXXX.pdf").string();
  const int fd = ::mkstemps(drawn.data(), 4);
  if (fd < 0) {
    const int error = errno;
    throw EFCreateError(
        "Cannot create a temporary file for the report: " + std::string(std::strerror(error)),
        error);
  }
  ::close(fd);
  struct TRemove {
    const std::string& Name;
    ~TRemove() { ::unlink(Name.c_str()); }
  } remove{drawn};
  Draw(drawn);
  TFileStream pdf(drawn, fmOpenRead);
  if (Output == kStandardOutput) {
    std::vector<char> block(kCopyBlockSize);
    for (int32_t got; (got = pdf.Read(block.data(), kCopyBlockSize)) > 0;)
      Out.write(block.data(), got);
    Out.flush();
    if (!Out) throw EWriteError("Cannot write the report to standard output");
    return;
  }
  ReplaceFile(Output, [&pdf](TStream& Target) { Target.CopyFrom(pdf, 0); });
}

}  // namespace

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
    WriteReportOutput(A.Output, Io.Out,
                      [&](const std::string& Pdf) { WriteReportPdf(entry, Pdf, options); });
  } catch (const std::exception& e) {
    Io.Err << "velmora-cli: " << MessageNamingFile(A.Output, e.what()) << '\n';
    return kExitCannotRead;
  }
  return loaded.Status;
}
