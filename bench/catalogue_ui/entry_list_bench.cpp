// The main window's entry list with 20,000 and 50,000 entries, offscreen,
// sorted by name, hub height (text) and kind (two texts in all; 50,000
// entries, first click only): the first click on a header (the rows in
// catalogue order) and the later clicks (the rows sorted by that column
// already, so the click reverses them, as a user's second click does),
// each beside std::sort of
// the same column's collation keys, made before the clock runs, in the same
// order as the list's rows before the click; how long after the list is
// shown the names' keys, made in the background, are done; and opening a
// 50,000-entry catalogue in the window (until it is shown) beside loading
// the file alone and velmora-cli info.
//
// The texts collate as in the program's default language, Chinese (the
// program always sets a language's locale; the machine's C locale would
// make QCollator compare bytes, a key then costs a tenth of a real one).
//
// The figures are the CPU time of the thread that runs the window, as a
// user waits for it: the names' keys made on their own thread are in no
// figure of the open but bounded by BM_NameKeysAfterShown.

#include <QApplication>
#include <QCollator>
#include <QCollatorSortKey>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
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
#include "common/qt_language/ui_language.h"

namespace {

constexpr int kOpenEntries = 50000;
constexpr int kNameColumn = 0;
constexpr int kHubHeightColumn = 3;
constexpr int kKindColumn = 4;  // two texts in all: product or measurement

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
  Q_EMIT header.sectionClicked(Column);  // the first click
  for (auto _ : State) {
    // The header turns its indicator round before it tells of the click.
    header.setSortIndicator(Column, header.sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder);
    Q_EMIT header.sectionClicked(Column);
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
  Q_EMIT header.sectionClicked(Column);  // the first click
  for (auto _ : State) {
    header.setSortIndicator(Column, header.sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder);
    Q_EMIT header.sectionClicked(Column);
  }
  State.counters["entries"] = entries;
}

// Work: the first click on a column header of the list alone, the rows in
// catalogue order before it (a list made afresh for each click, outside the
// clock), once the names' keys made in the background are done, as they
// are long before a user can click (BM_NameKeysAfterShown).
void BM_ListFirstSortClick(benchmark::State& State, int Column) {
  const int entries = static_cast<int>(State.range(0));
  const std::unique_ptr<TTurbineDatabase> catalogue = GenerateCatalogue(entries);
  for (auto _ : State) {
    State.PauseTiming();
    auto shown = std::make_unique<TShownList>(*catalogue);
    QHeaderView& header = *shown->List.horizontalHeader();
    header.setSortIndicator(Column, Qt::AscendingOrder);
    shown->List.WaitForNameKeys();
    State.ResumeTiming();
    Q_EMIT header.sectionClicked(Column);
    State.PauseTiming();
    shown.reset();
    State.ResumeTiming();
  }
  State.counters["entries"] = entries;
}

// The longest wait of BM_NameKeysAfterShown, seconds (the reporter keeps
// processor times, and the wait is a wall-clock figure).
double& LongestNameKeysWait() {
  static double seconds = -1.0;
  return seconds;
}

// Work: the time from the list shown (filled, laid out and painted) until
// the names' keys, started when it was filled, are done (wall clock; zero
// when they were done first).
void BM_NameKeysAfterShown(benchmark::State& State) {
  const int entries = static_cast<int>(State.range(0));
  const std::unique_ptr<TTurbineDatabase> catalogue = GenerateCatalogue(entries);
  for (auto _ : State) {
    auto shown = std::make_unique<TShownList>(*catalogue);
    const auto start = std::chrono::steady_clock::now();
    shown->List.WaitForNameKeys();
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    State.SetIterationTime(waited);
    LongestNameKeysWait() = std::max(LongestNameKeysWait(), waited);
    State.PauseTiming();
    shown.reset();
    State.ResumeTiming();
  }
  State.counters["entries"] = entries;
}
BENCHMARK(BM_NameKeysAfterShown)
    ->Arg(50000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The collation keys of the column's texts, in the rows' catalogue order.
std::vector<QCollatorSortKey> ColumnKeys(int Entries, int Column) {
  const std::unique_ptr<TTurbineDatabase> catalogue = GenerateCatalogue(Entries);
  TShownList shown(*catalogue);
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  collator.setNumericMode(true);
  std::vector<QCollatorSortKey> keys;
  for (int r = 0; r < Entries; ++r)
    keys.push_back(collator.sortKey(shown.List.CellText(r, Column)));
  return keys;
}

bool Before(const QCollatorSortKey& A, const QCollatorSortKey& B) {
  return A.compare(B) < 0;
}
bool After(const QCollatorSortKey& A, const QCollatorSortKey& B) {
  return A.compare(B) > 0;
}

// Baseline of the first click: std::sort of the keys in catalogue order, as
// the list's rows stand before it (a fresh copy each time, outside the clock).
void BM_SortKeys(benchmark::State& State, int Column) {
  const int entries = static_cast<int>(State.range(0));
  const std::vector<QCollatorSortKey> keys = ColumnKeys(entries, Column);
  for (auto _ : State) {
    State.PauseTiming();
    std::vector<QCollatorSortKey> sorted = keys;
    State.ResumeTiming();
    std::sort(sorted.begin(), sorted.end(), Before);
    benchmark::DoNotOptimize(sorted.data());
  }
  State.counters["entries"] = entries;
}

// Baseline of the later clicks: std::sort into the other direction of keys
// already sorted, as the list's rows stand before such a click.
void BM_SortSortedKeys(benchmark::State& State, int Column) {
  const int entries = static_cast<int>(State.range(0));
  std::vector<QCollatorSortKey> keys = ColumnKeys(entries, Column);
  std::sort(keys.begin(), keys.end(), Before);
  for (auto _ : State) {
    State.PauseTiming();
    std::vector<QCollatorSortKey> sorted = keys;
    State.ResumeTiming();
    std::sort(sorted.begin(), sorted.end(), After);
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
BENCHMARK_CAPTURE(BM_ListFirstSortClick, name, kNameColumn)
    ->Arg(20000)
    ->Arg(50000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortKeys, name, kNameColumn)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortSortedKeys, name, kNameColumn)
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
BENCHMARK_CAPTURE(BM_ListFirstSortClick, hub_height, kHubHeightColumn)
    ->Arg(20000)
    ->Arg(50000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortKeys, hub_height, kHubHeightColumn)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortSortedKeys, hub_height, kHubHeightColumn)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListFirstSortClick, kind, kKindColumn)
    ->Arg(50000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortKeys, kind, kKindColumn)->Arg(50000)->Unit(benchmark::kMillisecond);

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
  QLocale::setDefault(LocaleOf(TUiLanguage::Chinese, QLocale::system()));
  // The window's settings (recent files, placement) go to the scratch folder.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Scratch().filePath("user"));
  QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, Scratch().filePath("system"));
  TTimingReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  const char* sortLeavesOut =
      "the stable order of equal texts, moving the rows, the selection and current row "
      "following their entries, the view's update of its layout";
  for (const char* column : {"name", "hub_height", "kind"})
    for (const char* entries : {"20000", "50000"}) {
      const std::string suffix = std::string(column) + "/" + entries;
      reporter.SetLeavesOut(
          "BM_SortKeys/" + suffix,
          std::string("making the keys (the names': in the background once the list is filled, "
                      "done before the click; the others' at the first click), ") +
              sortLeavesOut);
      reporter.SetLeavesOut("BM_SortSortedKeys/" + suffix, sortLeavesOut);
    }
  reporter.SetLeavesOut("BM_LoadAlone",
                        "the list's rows (one per entry; the texts of the rows in view), the names' "
                        "keys (in the background), the current entry's page, laying out and painting "
                        "the window");
  reporter.SetLeavesOut("BM_CliInfo",
                        "the list's rows, the names' keys (in the background), the current entry's "
                        "page, laying out and painting the window");
  for (const char* column : {"name", "hub_height", "kind"})
    for (const char* entries : {"20000", "50000"}) {
      const std::string suffix = std::string(column) + "/" + entries;
      reporter.ReportRatio("entry list first sort by " + suffix +
                               " / std::sort of collation keys in catalogue order",
                           "BM_ListFirstSortClick/" + suffix,
                           "BM_SortKeys/" + suffix, 2.0);
      reporter.ReportRatio("entry list later sort by " + suffix +
                               " / std::sort of sorted collation keys the other way",
                           "BM_ListSortClick/" + suffix, "BM_SortSortedKeys/" + suffix, 2.0);
    }
  for (const char* column : {"name", "hub_height"}) {
    const std::string goal = std::string("window's sort by ") + column + " of 50000 entries, s";
    const std::string work = std::string("BM_SortClick/") + column + "/50000";
    if (!reporter.Ran(work)) continue;
    if (const auto seconds = reporter.Seconds(work))
      ReportGoal(goal, *seconds, 0.5, "one header click, repaint included");
    else
      ReportGoalNotMeasured(goal, 0.5);
  }
  // A click cannot follow the window's showing sooner than a person reacts
  // (about 0.2 s); the first sort by name waits for what is left.
  if (reporter.Ran("BM_NameKeysAfterShown/50000")) {
    const std::string goal = "names' keys of 50000 entries done after the list is shown, s";
    if (reporter.Seconds("BM_NameKeysAfterShown/50000"))
      ReportGoal(goal, LongestNameKeysWait(), 0.1,
                 "the longest of 5 waits, wall clock, from the list shown");
    else
      ReportGoalNotMeasured(goal, 0.1);
  }
  reporter.ReportRatio("open 50000 entries in the window / load alone", "BM_OpenInWindow",
                       "BM_LoadAlone", 1.5);
  reporter.ReportRatio("open 50000 entries in the window / velmora-cli info", "BM_OpenInWindow",
                       "BM_CliInfo", 1.5);
  return 0;
}
