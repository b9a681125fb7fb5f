// What the main window shows and stores for every entry of every catalogue
// fixture and of the demo catalogue once the entry is selected, compared
// with window_golden.txt. The file was recorded from the window before its
// pages came to rest on the document; any redesign must reproduce it
// exactly. Run with VELMORA_RECORD_GOLDEN=1 to write the file anew (only
// when a change of what the window shows is intended).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>

#include "catalogue/cli/catalogue_json.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/ui/fcatalogue_form.h"
#include "common/qt_text/qt_text.h"
#include "tests/catalogue/ui/settings_sandbox.h"
#include "tests/hardening/catalogue_fixtures.h"

namespace {

// Turns what the window shows and stores into one long text and compares it line by line with the
// recorded one. The test writes each fixture and the demo catalogue to a temporary file;
// WindowText opens a window on it, selects the rows in turn and collects the list cells, the tabs,
// the pages and the stored entry as JSON. PageText finds a page's controls and leaves their
// content to WidgetText, while ResultViews switches the last page through its views. The order of
// the output is part of the result, so a changed order fails like a changed value.
QString Number(double Value) {
  return QString::number(Value, 'g', 10);
}

// Only display texts of the cells go in, not headers or colours. An empty cell keeps its place
// between the bars, so a value that moves to another column shows as a difference.
QString ModelText(const QAbstractItemModel& Model) {
  QString out;
  for (int row = 0; row < Model.rowCount(); ++row) {
    QStringList cells;
    for (int col = 0; col < Model.columnCount(); ++col)
      cells << Model.index(row, col).data(Qt::DisplayRole).toString();
    out += QStringLiteral("    | ") + cells.join(QStringLiteral(" | ")) + u'\n';
  }
  return out;
}

// Series, their points and the axes they hang on. Points at the no-value
// mark lie below every axis range and are never seen: they are left out.
QString ChartText(QChart& Chart) {
  QString out;
  for (QAbstractAxis* axis : Chart.axes()) {
    auto* value = qobject_cast<QValueAxis*>(axis);
    // Axes of other kinds and hidden ones get no line of their own, though a series hung on one
    // still lists its alignment below.
    if (value == nullptr || !value->isVisible()) continue;
    // The title and both ends go into one arg call, which replaces them in a single pass: a
    // percent sign with a digit in a title is not taken for a place marker.
    out += QStringLiteral("    axis %1 \"%2\" %3..%4\n")
               .arg(static_cast<int>(value->alignment()))
               .arg(value->titleText(), Number(value->min()), Number(value->max()));
  }
  for (QAbstractSeries* series : Chart.series()) {
    auto* xy = qobject_cast<QXYSeries*>(series);
    if (xy == nullptr) continue;
    QStringList axes;
    for (QAbstractAxis* axis : xy->attachedAxes())
      axes << QString::number(static_cast<int>(axis->alignment()));
    QStringList points;
    for (const QPointF& p : xy->points())
      if (p.y() > kNoValue) points << Number(p.x()) + u',' + Number(p.y());
    out += QStringLiteral("    series %1 \"%2\" colour %3 axes %4: %5\n")
               .arg(static_cast<int>(series->type()))
               .arg(xy->name(), xy->color().name(), axes.join(u'/'), points.join(u' '));
  }
  return out;
}

// The content of one control, indented by four spaces and ending in a line break. An empty result
// means there is nothing to report, and PageText then drops the control altogether; an empty edit
// field still gives a pair of quotes and so stays in the text.
QString WidgetText(QWidget& W) {
  if (auto* view = qobject_cast<QChartView*>(&W)) return ChartText(*view->chart());
  if (auto* items = qobject_cast<QAbstractItemView*>(&W))
    return items->model() != nullptr ? ModelText(*items->model()) : QString();
  if (auto* combo = qobject_cast<QComboBox*>(&W)) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
    // With nothing chosen the index is -1. A box with the items A and B and the second chosen
    // gives "[1] of A|B".
    return QStringLiteral("    [%1] of %2\n").arg(combo->currentIndex()).arg(list.join(u'|'));
  }
  if (auto* edit = qobject_cast<QLineEdit*>(&W))
    return QStringLiteral("    \"%1\"\n").arg(edit->text());
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(&W))
    return QStringLiteral("    \"%1\"\n").arg(spin->text());
  if (auto* memo = qobject_cast<QPlainTextEdit*>(&W))
    return QStringLiteral("    \"%1\"\n").arg(memo->toPlainText());
  if (auto* label = qobject_cast<QLabel*>(&W))
    return QStringLiteral("    \"%1\"\n").arg(label->text());
  // A group stands for the buttons in it at any depth, for example "(*) A ( ) B"; a group without
  // buttons gives nothing.
  if (auto* group = qobject_cast<QGroupBox*>(&W)) {
    QStringList buttons;
    for (QAbstractButton* b : group->findChildren<QAbstractButton*>())
      buttons << (b->isChecked() ? QStringLiteral("(*)") : QStringLiteral("( )")) + b->text();
    return buttons.isEmpty() ? QString() : QStringLiteral("    %1\n").arg(buttons.join(u' '));
  }
  return {};
}

// Every named control the page shows, by name, with its enabled state.
QString PageText(QWidget& Page) {
  QList<QWidget*> named;
  for (QWidget* w : Page.findChildren<QWidget*>()) {
    // Names starting with qt_ belong to parts Qt builds into its own widgets, such as the line
    // edit inside a spin box, whose text is already read from the spin box.
    if (w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_"))) continue;
    // Asked relative to the page: a page behind another tab is hidden, so isVisible would be false
    // for all its controls.
    if (!w->isVisibleTo(&Page)) continue;
    named << w;
  }
  // Sorting by name makes the text independent of the order in which controls were created; the
  // stable sort keeps controls of the same name in the order they were found.
  std::stable_sort(named.begin(), named.end(),
                   [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
  QString out;
  for (QWidget* w : named) {
    const QString text = WidgetText(*w);
    if (text.isEmpty()) continue;
    out += QStringLiteral("  %1%2\n").arg(w->objectName(), w->isEnabled() ? "" : " (disabled)");
    out += text;
  }
  return out;
}

// The results page in every view it offers (the product page's views, the
// measurement page's bands), then back to the view it showed.
QString ResultViews(QWidget& Page) {
  // A page with ResFreqBox is stepped through by index, otherwise the buttons in ViewBox are
  // clicked one by one; a page with neither gives an empty text. ListGrid and Graph are read again
  // after each switch, whether or not they are visible.
  QString out;
  if (auto* box = Page.findChild<QComboBox*>(QStringLiteral("ResFreqBox"))) {
    const int shown = box->currentIndex();
    for (int i = 0; i < box->count(); ++i) {
      box->setCurrentIndex(i);
      out += QStringLiteral("  view \"%1\"\n").arg(box->currentText());
      for (const char* name : {"ListGrid", "Graph"})
        if (auto* w = Page.findChild<QWidget*>(QString::fromLatin1(name))) out += WidgetText(*w);
    }
    // Put back because the caller goes on with the same window: the next entry must not start from
    // the last view visited here.
    box->setCurrentIndex(shown);
    return out;
  }
  auto* group = Page.findChild<QGroupBox*>(QStringLiteral("ViewBox"));
  if (group == nullptr) return out;
  const QList<QAbstractButton*> buttons = group->findChildren<QAbstractButton*>();
  QAbstractButton* shown = nullptr;
  for (QAbstractButton* b : buttons)
    if (b->isChecked()) shown = b;
  for (QAbstractButton* b : buttons) {
    // A click, unlike setChecked, also sends the clicked signal, as a user's press does.
    b->click();
    out += QStringLiteral("  view \"%1\"\n").arg(b->text());
    for (const char* name : {"ListGrid", "Graph"})
      if (auto* w = Page.findChild<QWidget*>(QString::fromLatin1(name))) out += WidgetText(*w);
  }
  if (shown != nullptr) shown->click();
  return out;
}

QString EntryJson(const TTurbineInfo& Entry) {
  std::string json;
  TJsonWriter writer(json);
  WriteEntryJson(writer, Entry);
  return QString::fromStdString(json);
}

QAbstractItemView* EntryView(TFCatalogueForm& Window) {
  return Window.findChild<QAbstractItemView*>(QStringLiteral("ItemList"));
}

// Everything the window shows and stores for each entry of the catalogue
// file Path, selected one after the other from the first row on.
QString WindowText(const QString& Title, const QString& Path) {
  TFCatalogueForm window(Path);
  // Both hooks return at once, so no question or message can halt the run waiting for a user.
  window.Ask = [](const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
  window.ShowMessage = [](QMessageBox::Icon, const QString&) {};
  window.show();
  // Shown as the user sees it with the entry list in focus: a field in
  // focus shows its number for editing.
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  QString out = QStringLiteral("=== %1\n").arg(Title);
  QAbstractItemView* list = EntryView(window);
  if (list == nullptr) return out + QStringLiteral("no entry list\n");
  const int rows = list->model()->rowCount();
  for (int row = 0; row < rows; ++row) {
    // The order counts: selecting fills the pages, the focus then leaves any field being edited,
    // and the queued events are handled before anything is read.
    window.SelectRow(row);
    list->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    out += QStringLiteral("--- row %1\n").arg(row + 1);
    QStringList cells;
    for (int col = 0; col < list->model()->columnCount(); ++col)
      cells << list->model()->index(row, col).data().toString();
    out += QStringLiteral("list | ") + cells.join(QStringLiteral(" | ")) + u'\n';
    QTabWidget* tabs = window.Pages();
    QStringList captions;
    for (int t = 0; t < tabs->count(); ++t) captions << tabs->tabText(t);
    out += QStringLiteral("tabs %1, current %2\n")
               .arg(captions.join(QStringLiteral(" / ")))
               .arg(tabs->currentIndex());
    // Pages are read through widget(t) without being brought to front, so the current tab written
    // above stays as the selection left it.
    for (int t = 0; t < tabs->count(); ++t) {
      out += QStringLiteral("[%1]\n").arg(tabs->tabText(t));
      out += PageText(*tabs->widget(t));
      // The last tab holds the results; its views follow the page as first shown.
      if (t == tabs->count() - 1) out += ResultViews(*tabs->widget(t));
    }
    out += QStringLiteral("print caption \"%1\"\n").arg(window.getCurrentTxt());
    if (window.CurrentEntry() != nullptr)
      out += QStringLiteral("stored\n") + EntryJson(*window.CurrentEntry()) + u'\n';
  }
  return out;
}

// The file is closed, and so fully written, when it goes out of scope on return, before a window
// opens the path.
QString WriteFile(const QTemporaryDir& Dir, const QString& Name,
                  const std::vector<uint8_t>& Bytes) {
  const QString path = Dir.filePath(Name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<qint64>(Bytes.size()));
  return path;
}

// Converts the demo JSON into a catalogue file, so that it takes the same way through the window
// as the fixtures.
QString DemoCatalogue(const QTemporaryDir& Dir) {
  QFile json(QStringLiteral(VELMORA_DEMO_JSON));
  EXPECT_TRUE(json.open(QIODevice::ReadOnly));
  std::vector<std::string> warnings;
  auto db = CatalogueFromJson(json.readAll(), warnings);
  const QString path = Dir.filePath(QStringLiteral("Velmora.wt"));
  db->SaveToFile(ToFileName(path));
  return path;
}

TEST(WindowGolden, EveryEntryOfEveryFixtureShowsAndStoresWhatWasRecorded) {
  // Set before the first window, since dates and numbers formatted with the default locale would
  // otherwise vary with the machine.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  SettingsSandbox sandbox;
  QTemporaryDir dir;
  QString text;
  int index = 0;
  for (const hardening::TCatalogueFixture& fixture : hardening::CatalogueFixtures()) {
    const QString name = QString::fromStdString(fixture.Name);
    text += WindowText(name, WriteFile(dir, QStringLiteral("f%1.wt").arg(index++), fixture.Bytes));
  }
  text += WindowText(QStringLiteral("demo catalogue"), DemoCatalogue(dir));
  // Restored ahead of the assertions below, which can leave the test early.
  QLocale::setDefault(QLocale::system());

  const QString goldenPath = QStringLiteral(VELMORA_WINDOW_GOLDEN);
  // Recording does not end the test: the block closes the file, which is then read back and
  // compared like any other. An unset or non-numeric variable counts as 0.
  if (qEnvironmentVariableIntValue("VELMORA_RECORD_GOLDEN") == 1) {
    QFile out(goldenPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text.toUtf8());
  }
  QFile golden(goldenPath);
  ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << goldenPath.toStdString();
  const QString expected = QString::fromUtf8(golden.readAll());
  if (expected == text) return;
  // The first line that differs says more than two pages of text.
  const QStringList a = expected.split(u'\n');
  const QStringList b = text.split(u'\n');
  int line = 0;
  while (line < a.size() && line < b.size() && a[line] == b[line]) ++line;
  FAIL() << "first difference at line " << (line + 1)
         << "\nrecorded: " << (line < a.size() ? a[line] : QString()).toStdString()
         << "\nshown:    " << (line < b.size() ? b[line] : QString()).toStdString();
}

}  // namespace
