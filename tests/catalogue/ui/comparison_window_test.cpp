// The comparison of selected entries and the export of charts from their
// context menu, on the real main window.
#include "catalogue/ui/comparison_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QLineSeries>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

#include "catalogue/cli/cli_commands.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/print/report_format.h"
#include "catalogue/ui/entry_list.h"
#include "catalogue/ui/fcatalogue_form.h"
#include "catalogue/ui/pages/chart_export_menu.h"
#include "common/qt_text/qt_text.h"
#include "tests/catalogue/ui/settings_sandbox.h"
#include "tests/support/entry_own_results.h"
#include "tests/support/svg_paths.h"

namespace {

// Row 1: a product entry (ProductName) with two modes at 100 m over rough
// land; row 2: a measurement entry; row 3: a second product entry.
QString WriteCatalogue(const QTemporaryDir& Dir, const std::u16string& ProductName = u"P",
                       const QString& FileName = QStringLiteral("compare.wt")) {
  TTurbineDatabase db;
  auto product = std::make_unique<TTurbineProductInformation>(9, 2);
  product->SetName(ProductName);
  product->SetHubHeight(100);
  product->SetRoughness(0.1);
  product->SetCutInSpeed(3);
  product->SetCutOutSpeed(20);
  // The second mode lies 1.5 below the first at each speed, so their columns can be told apart: at
  // 8 m/s the first gets 88 + 7.2 = 95.2 and the second 93.7.
  for (int m = 0; m < 2; ++m)
    for (int v = 1; v <= 25; ++v)
      product->ModeInformationList()[m].Lw()[v] = 88 + 0.9 * v - 1.5 * m;
  for (int b = 0; b < 9; ++b) product->Spectrum()[b] = -30.0 + b * 2.0;
  db.Add(std::move(product));

  auto measurement = std::make_unique<TTurbineMeasurementInformation>(9);
  measurement->SetName(u"M");
  measurement->SetBackgroundCorrectionType(TTurbineMeasurementInformation::kNoBackgroundCorrection);
  measurement->DeltaLList()[0].SetDistance(150.0);
  // Twelve points from 3.0 to 10.7 m/s in steps of 0.7, with band levels that rise with the speed:
  // band 0 of the first point gets 40 + 0 + 3.3 = 43.3.
  for (int p = 0; p < 12; ++p) {
    TMeasurement point(9);
    point.SetV10(3.0 + 0.7 * p);
    for (int b = 0; b < 9; ++b) point.LwSpectrum()[b] = 40.0 + b % 4 + 1.1 * point.V10();
    measurement->MeasurementList().Add(point);
  }
  db.Add(std::move(measurement));

  // The tests never select this entry. It would add a fourth column if the comparison took the
  // whole catalogue and not just the selected rows.
  auto second = std::make_unique<TTurbineProductInformation>(9, 1);
  second->SetName(u"Q");
  db.Add(std::move(second));
  const QString path = Dir.filePath(FileName);
  db.SaveToFile(ToFileName(path));
  return path;
}

// Table rows start at kMinWindSpeed, so that speed is row 0. Speed and Column must lie inside the
// table, because item() returns null outside it.
QString Cell(const QTableWidget& Table, int Speed, int Column) {
  return Table.item(Speed - kMinWindSpeed, Column)->text();
}

class Comparison : public ::testing::Test {
 protected:
  // The window is shown before any click, since CtrlClickRow takes its position from the list's
  // layout on screen.
  void SetUp() override {
    window = std::make_unique<TFCatalogueForm>(WriteCatalogue(dir));
    window->show();
    window->SelectRow(0);
  }
  // Ctrl-click on the first column of list row Row (from 0).
  void CtrlClickRow(int Row) {
    // visualRect() gives viewport coordinates, so the click is sent to the viewport and not to the
    // list itself.
    TEntryList& list = *window->EntryList();
    const QRect cell = list.visualRect(list.model()->index(Row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
  }
  // Goes through the action, as a user would, and finds the result among the main window's
  // children. It returns null when no comparison was opened, which the callers assert against.
  TComparisonWindow* OpenComparison() {
    window->Action("actCompare")->trigger();
    return window->findChild<TComparisonWindow*>();
  }

  // The window is declared last and so destroyed first, before the directory with its catalogue is
  // removed.
  SettingsSandbox sandbox;
  QTemporaryDir dir;
  std::unique_ptr<TFCatalogueForm> window;
};

TEST_F(Comparison, CtrlClickSelectsASecondRowAndKeepsTheCurrentEntry) {
  TTurbineInfo* shown = window->CurrentEntry();
  ASSERT_NE(shown, nullptr);
  CtrlClickRow(1);
  // The second row joins the selection, but the current entry stays on row 0. SelectedEntries()
  // then gives both in list order.
  EXPECT_EQ(window->CurrentEntry(), shown);
  EXPECT_EQ(window->CurrentRow(), 0);
  const std::vector<TTurbineInfo*> selected = window->EntryList()->SelectedEntries();
  ASSERT_EQ(selected.size(), 2u);
  EXPECT_EQ(selected[0], shown);
  EXPECT_EQ(ToQString(selected[1]->Name()), QStringLiteral("M"));
}

TEST_F(Comparison, TableHoldsTheEntriesOwnResultsAndTheTenMetreValuesWhenChosen) {
  CtrlClickRow(1);
  TComparisonWindow* comparison = OpenComparison();
  ASSERT_NE(comparison, nullptr);
  const QTableWidget& table = *comparison->Table();
  // Two modes of the product, then the measurement entry.
  ASSERT_EQ(table.columnCount(), 3);
  EXPECT_EQ(table.horizontalHeaderItem(2)->text(), QStringLiteral("M"));
  // The expected columns must stand in the table's order: OwnResults gives one series per mode of
  // the product, and the measurement entry adds its single series as the third.
  std::vector<TWindSpeeds> own = OwnResults(*window->Catalogue()->GetItems(0));
  own.push_back(OwnResults(*window->Catalogue()->GetItems(1))[0]);
  int values = 0;
  for (int c = 0; c < 3; ++c)
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      EXPECT_EQ(Cell(table, v, c), ToQString(RoundedLevelText(own[c][v])))
          << "column " << c << " at " << v << " m/s";
      // The comparison yields 0 or 1, so this counts the cells that hold a real value.
      values += own[c][v] != kNoValue;
    }
  EXPECT_GT(values, 20);  // not a table of "--" only

  // The table reference taken above is read again after the switch, so the window has to refill
  // the same widget and not replace it.
  comparison->SetAt10m(true);
  const std::vector<TComparisonSeries> at10m =
      ComparisonSeries(*window->Catalogue(), {0, 1}, TWindSpeedReference::ws10m);
  ASSERT_EQ(table.columnCount(), 3);
  int changed = 0;
  for (int c = 0; c < 3; ++c)
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      EXPECT_EQ(Cell(table, v, c), ToQString(RoundedLevelText(at10m[c].Lw[v])));
      // At least one cell must differ from its hub-height text; otherwise a switch without effect
      // on the table could go unnoticed.
      changed += Cell(table, v, c) != ToQString(RoundedLevelText(own[c][v]));
    }
  EXPECT_GT(changed, 0);
  // The chart shows the 10 m series instead of the hub-height ones.
  EXPECT_EQ(comparison->LwChart()->chart()->series().size(), 3);
  // Two axes and three series show that the refill removed the earlier ones; adding to them would
  // have given six series.
  EXPECT_EQ(comparison->LwChart()->chart()->axes().size(), 2);

  // The export is taken while the 10 m values are on, so the 8 m/s line is compared with the cells
  // as they are displayed now. mid(3) drops the three bytes of the byte order mark.
  const QByteArray bytes = comparison->CsvText();
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));  // UTF-8 with a byte order mark
  const QString csv = QString::fromUtf8(bytes.mid(3));
  EXPECT_TRUE(csv.startsWith(QStringLiteral("WS [m/s],P 模式 1,P 模式 2,M\r\n")))
      << csv.left(40).toStdString();
  EXPECT_TRUE(csv.contains(QStringLiteral("\r\n8,%1,%2,%3\r\n")
                               .arg(Cell(table, 8, 0), Cell(table, 8, 1), Cell(table, 8, 2))));
}

// The file the window's export writes and the one velmora-cli compare writes
// for the same entries and speeds are the same bytes, on a name that needs
// quoting and is not ASCII; the CLI's standard output too.
TEST_F(Comparison, WindowExportAndCommandLineWriteTheSameCsv) {
  // Saved under a second file name, so the catalogue the window already has open is not
  // overwritten.
  const QString catalogue =
      WriteCatalogue(dir, u"风机 \"P\", 3 MW", QStringLiteral("named compare.wt"));
  window->OpenFile(catalogue);
  ASSERT_EQ(window->CurrentFileName(), catalogue);
  window->SelectRow(0);
  CtrlClickRow(1);
  TComparisonWindow* comparison = OpenComparison();
  ASSERT_NE(comparison, nullptr);
  for (const bool at10m : {false, true}) {
    SCOPED_TRACE(at10m ? "10 m" : "hub height");
    comparison->SetAt10m(at10m);
    const QString fromWindow = dir.filePath(QStringLiteral("window.csv"));
    // Stands in for the file dialog. The lambda refers to a variable of this loop pass, so it is
    // set anew each time and must not be called after the pass ends.
    comparison->ChooseCsvFile = [&](const QString&) { return fromWindow; };
    ASSERT_TRUE(comparison->ExportCsvClick());
    QFile windowFile(fromWindow);
    ASSERT_TRUE(windowFile.open(QIODevice::ReadOnly));
    const QByteArray windowBytes = windowFile.readAll();
    // The comma and the quotes in the name force quoting: the whole field is enclosed and each
    // inner quote doubled, so "P" becomes ""P"" in the file.
    ASSERT_TRUE(windowBytes.contains("\"风机 \"\"P\"\", 3 MW 模式 1\""))
        << windowBytes.left(80).toStdString();

    const std::string fromCli = ToFileName(dir.filePath(QStringLiteral("cli.csv")));
    // The command line counts entries from 1, so "1,2" names the same entries as list rows 0 and
    // 1.
    const std::vector<std::string> compare = {"compare", ToFileName(catalogue), "--entry", "1,2",
                                              "--at",    at10m ? "10m" : "hub"};
    std::ostringstream out;
    std::ostringstream err;
    TCliStreams io{out, err, false};
    std::vector<std::string> toFile = compare;
    toFile.insert(toFile.end(), {"-o", fromCli});
    ASSERT_EQ(RunVelmoraCli(toFile, io), 0) << err.str();
    QFile cliFile(QString::fromStdString(fromCli));
    ASSERT_TRUE(cliFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(cliFile.readAll(), windowBytes);
    ASSERT_EQ(RunVelmoraCli(compare, io), 0) << err.str();
    // Both runs share this stream, so equality also shows that the run with -o put nothing on
    // standard output.
    EXPECT_EQ(QByteArray::fromStdString(out.str()), windowBytes);
  }
}

// The SVG written through a chart's context menu: at the size chosen, one
// path per series of the chart on screen.
TEST_F(Comparison, SvgFromTheContextMenuParsesAndHoldsOnePathPerSeries) {
  CtrlClickRow(1);
  TComparisonWindow* comparison = OpenComparison();
  ASSERT_NE(comparison, nullptr);
  auto* menu = comparison->LwChart()->findChild<TChartExportMenu*>();
  ASSERT_NE(menu, nullptr);
  // Given without an extension on purpose: the export has to append ".svg" itself, and the file is
  // opened under that name below.
  const QString file = dir.filePath("lw");
  menu->ChooseSize = [](QSize) { return QSize(1200, 500); };
  menu->ChooseFile = [&](const QString&, const QString&) { return file; };
  // Created without a parent, the menu has no owner in Qt, so the unique_ptr deletes it.
  std::unique_ptr<QMenu> popup(menu->CreateMenu(nullptr));
  QAction* svg = nullptr;
  for (QAction* action : popup->actions())
    if (action->text() == QStringLiteral("导出为 SVG...")) svg = action;
  ASSERT_NE(svg, nullptr);
  svg->trigger();

  QFile written(file + QStringLiteral(".svg"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  QString error;
  const std::map<QString, int> strokes = PathStrokes(bytes, error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  // The drawing takes the chosen 1200 by 500 and not the size of the chart on screen.
  EXPECT_TRUE(bytes.contains("viewBox=\"0 0 1200 500\"")) << bytes.left(600).toStdString();
  const QList<QAbstractSeries*> shown = comparison->LwChart()->chart()->series();
  ASSERT_EQ(shown.size(), 3);
  for (QAbstractSeries* series : shown) {
    // Series and paths are matched by stroke colour. This needs line series of distinct colours:
    // two series sharing one would give a count of 2 and fail.
    const QString colour = static_cast<QLineSeries*>(series)->color().name();
    const auto found = strokes.find(colour);
    ASSERT_NE(found, strokes.end()) << colour.toStdString();
    EXPECT_EQ(found->second, 1) << colour.toStdString();
  }
}

}  // namespace

namespace {

TEST_F(Comparison, AnExportThatCannotBeWrittenIsNamedAndLeavesNoFile) {
  window->SelectRow(0);
  TComparisonWindow* comparison = OpenComparison();
  ASSERT_NE(comparison, nullptr);
  auto* menu = comparison->SpectraChart()->findChild<TChartExportMenu*>();
  ASSERT_NE(menu, nullptr);
  // The folder does not exist, so the file cannot be created. The export has to return false and
  // report the failure exactly once, naming the file.
  const QString file = dir.filePath(QStringLiteral("no such folder/spectra.png"));
  QStringList errors;
  menu->ChooseSize = [](QSize Proposed) { return Proposed; };
  menu->ChooseFile = [&](const QString&, const QString&) { return file; };
  menu->ShowError = [&](const QString& Text) { errors << Text; };
  EXPECT_FALSE(menu->ExportPng());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(QStringLiteral("spectra.png")));
  EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
