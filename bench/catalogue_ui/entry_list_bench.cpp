// The main window's entry list with 20,000 and 50,000 entries, offscreen:
// second and later clicks on a column header (the rows are sorted by that
// column already, so the click reverses them, as a user's second click
// does) beside std::sort of the same column's collation keys made before
// the clock runs; and opening a 50,000-entry catalogue in the window (until
// it is shown) beside loading the file alone and velmora-cli info.

#include <QApplication>
#include <QCollator>
#include <QCollatorSortKey>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/bench_goal.h"
#include "bench/catalogue_model/generated_catalogue.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/ui/entry_list.h"
#include "catalogue/ui/fcatalogue_form.h"

namespace {

constexpr int kOpenEntries = 50000;
constexpr int kNameColumn = 0;
constexpr int kHubHeightColumn = 3;

QTemporaryDir& Scratch() {
  static QTemporaryDir dir;
  return dir;
}

// A generated catalogue of Entries entries, written once per process.
const std::string& CatalogueFile(int Entries) {
  static std::map<int, std::string> files;
  auto found = files.find(Entries);
  if (found != files.end()) return found->second;
  const std::string name =
      Scratch().filePath(QStringLiteral("catalogue_%1.wt").arg(Entries)).toStdString();
  GenerateCatalogue(Entries)->SaveToFile(name);
  return files.emplace(Entries, name).first->second;
}

// Work: a click on a column header of the window's list; the window keeps
// its current row and shows the entry that now stands in it, and repaints.
void BM_SortClick(benchmark::State& State, int Column) {
  const int entries = static_cast<int>(State.range(0));
  TFCatalogueForm window(QString::fromStdString(CatalogueFile(entries)));
  window.show();
  QApplication::processEvents();
  TEntryList& list = *window.EntryList();
  QHeaderView& header = *list.horizontalHeader();
  header.setSortIndicator(Column, Qt::AscendingOrder);
  emit header.sectionClicked(Column);  // the first click
  for (auto _ : State) {
    // The header turns its indicator round before it tells of the click.
    header.setSortIndicator(Column, header.sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder);
    emit header.sectionClicked(Column);
    QApplication::processEvents();
  }
  State.counters["entries"] = entries;
}

// The list of the window, shown alone with one row per entry of Catalogue.
struct TShownList {
  explicit TShownList(const TTurbineDatabase& Catalogue) {
    std::vector<TTurbineInfo*> items;
    for (const auto& entry : Catalogue) items.push_back(entry.get());
    List.SetEntries(items);
    List.resize(1000, 400);
    List.show();
    QApplication::processEvents();
  }
  TEntryList List;
};

// Work: a click on a column header of the list alone: its model's sort and
// the view's update of its layout, selection and current row. The repaint
// of the rows in view is left out (about 3.5 ms offscreen, the same at any
// number of entries); the window's click below includes it.
void BM_ListSortClick(benchmark::State& State, int Column) {
  const int entries = static_cast<int>(State.range(0));
  const std::unique_ptr<TTurbineDatabase> catalogue = GenerateCatalogue(entries);
  TShownList shown(*catalogue);
  QHeaderView& header = *shown.List.horizontalHeader();
  header.setSortIndicator(Column, Qt::AscendingOrder);
  emit header.sectionClicked(Column);  // the first click
  for (auto _ : State) {
    header.setSortIndicator(Column, header.sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder);
    emit header.sectionClicked(Column);
  }
  State.counters["entries"] = entries;
}

// Baseline: std::sort of the column's texts' collation keys, made once
// before the clock runs (a fresh copy of the unsorted keys each time).
void BM_SortKeys(benchmark::State& State, int Column) {
  const int entries = static_cast<int>(State.range(0));
  const std::unique_ptr<TTurbineDatabase> catalogue = GenerateCatalogue(entries);
  TShownList shown(*catalogue);
  const TEntryList& list = shown.List;
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  collator.setNumericMode(true);
  std::vector<QCollatorSortKey> keys;
  for (int r = 0; r < entries; ++r) keys.push_back(collator.sortKey(list.CellText(r, Column)));
  for (auto _ : State) {
    State.PauseTiming();
    std::vector<QCollatorSortKey> sorted = keys;
    State.ResumeTiming();
    std::sort(
        sorted.begin(), sorted.end(),
        [](const QCollatorSortKey& A, const QCollatorSortKey& B) { return A.compare(B) < 0; });
    benchmark::DoNotOptimize(sorted.data());
  }
  State.counters["entries"] = entries;
}

BENCHMARK_CAPTURE(BM_SortClick, name, kNameColumn)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListSortClick, name, kNameColumn)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortKeys, name, kNameColumn)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortClick, hub_height, kHubHeightColumn)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListSortClick, hub_height, kHubHeightColumn)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortKeys, hub_height, kHubHeightColumn)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);

// Work: the window opens the catalogue and is shown.
void BM_OpenInWindow(benchmark::State& State) {
  const std::string& file = CatalogueFile(kOpenEntries);
  for (auto _ : State) {
    TFCatalogueForm window(QString::fromStdString(file));
    window.show();
    QApplication::processEvents();
    if (window.EntryList()->RowCount() != kOpenEntries) State.SkipWithError("not opened");
  }
}
BENCHMARK(BM_OpenInWindow)->Unit(benchmark::kMillisecond);

// Baseline: loading the same file alone.
void BM_LoadAlone(benchmark::State& State) {
  const std::string& file = CatalogueFile(kOpenEntries);
  for (auto _ : State) {
    TTurbineDatabase db;
    benchmark::DoNotOptimize(db.LoadFromFile(file));
  }
}
BENCHMARK(BM_LoadAlone)->Unit(benchmark::kMillisecond);

// Drops what velmora-cli writes, so that the figure is the command's work.
class TNullBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize Count) override { return Count; }
  int_type overflow(int_type C) override { return C; }
};

// Second baseline: velmora-cli info on the same file.
void BM_CliInfo(benchmark::State& State) {
  const std::string& file = CatalogueFile(kOpenEntries);
  for (auto _ : State) {
    TNullBuffer buffer;
    std::ostream out(&buffer);
    TCliStreams io{out, out, false};
    if (RunVelmoraCli({"info", file}, io) != kExitOk) State.SkipWithError("info failed");
  }
}
BENCHMARK(BM_CliInfo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  // The window's settings (recent files, placement) go to the scratch folder.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Scratch().filePath("user"));
  QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, Scratch().filePath("system"));
  TTimingReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  for (const char* column : {"name", "hub_height"})
    for (const char* entries : {"20000", "50000"}) {
      const std::string suffix = std::string(column) + "/" + entries;
      reporter.ReportRatio("entry list sort by " + suffix + " / std::sort of collation keys",
                           "BM_ListSortClick/" + suffix, "BM_SortKeys/" + suffix, 2.0);
    }
  for (const char* column : {"name", "hub_height"}) {
    const std::string goal = std::string("window's sort by ") + column + " of 50000 entries, s";
    const auto seconds = reporter.Seconds(std::string("BM_SortClick/") + column + "/50000");
    if (seconds)
      ReportGoal(goal, *seconds, 0.5, "one header click, repaint included");
    else
      ReportGoalNotMeasured(goal, 0.5);
  }
  reporter.ReportRatio("open 50000 entries in the window / load alone", "BM_OpenInWindow",
                       "BM_LoadAlone", 1.5);
  reporter.ReportRatio("open 50000 entries in the window / velmora-cli info", "BM_OpenInWindow",
                       "BM_CliInfo", 1.5);
  return 0;
}
