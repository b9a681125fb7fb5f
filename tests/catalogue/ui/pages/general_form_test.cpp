/*
 * Drives the general page through its child widgets and checks what reaches the entry, what the
 * page shows and which undo commands result. A test adds a product or measurement entry, opens a
 * page on it and finds the widgets by object name. Some fields are taken while typing and others
 * when the focus leaves them, so a test calls Leave where the second kind has to be stored. The
 * shared list Calls collects command names and error messages in order, and is cleared where a
 * later step has to be judged by itself.
 */
#include "catalogue/ui/pages/general_form.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "catalogue/model/model_constants.h"
#include "common/qt_text/qt_text.h"
#include "controls/component_visualizer.h"
#include "controls/vesk_combo_box.h"
#include "controls/vesk_double_edit.h"
#include "controls/vesk_memo.h"
#include "controls/vesk_string_edit.h"
#include "tests/catalogue/ui/pages/product_page_fixture.h"

namespace {

// Adds to the product page fixture a way to open this page with its edits and errors recorded.
// Both end up in Calls, so an empty Calls means that the page neither edited nor complained.
class GeneralForm : public TProductPageTest {
 protected:
  // A page built and filled for the current entry, shown and ready for
  // edits; each edit it makes is recorded by the name of its command.
  std::unique_ptr<TGeneralForm> Open(TTurbineInfo* Entry) {
    // The entry becomes current before the page is built and filled, the same order the tests keep
    // when they switch entries themselves.
    State.SetCurrent(Entry);
    auto page = std::make_unique<TGeneralForm>(State);
    // Recording starts before DisplayItem, so an edit made by merely filling the page would show
    // up in Calls too.
    Record(page.get());
    // Replaces the message shown to the user: the text goes into Calls with the prefix "error ",
    // which keeps it apart from command names.
    page->ShowError = [this](const QString& Text) {
      Calls.push_back("error " + Text.toStdString());
    };
    page->DisplayItem(Entry);
    Show(*page);
    return page;
  }

  static TVeskDoubleEdit* Double(QWidget& Page, const char* Name) {
    return Child<TVeskDoubleEdit>(Page, Name);
  }
  // A field to move the focus to that has no handler of its own.
  static QWidget* Elsewhere(QWidget& Page) { return Child(Page, "btnAddPicture"); }
};

TEST_F(GeneralForm, OctaveAndThirdOctaveEntriesLayTheSpectrumOutByOctaveColumns) {
  auto* octave = AddProduct(kOctaveBandCount);
  auto page = Open(octave);
  auto* grid = Child<TveskGrid>(*page, "ReferenceGrid");
  // One title column and nine octaves. An octave entry needs a single value row below the header,
  // a third-octave entry three.
  EXPECT_EQ(grid->ColCount(), 10);
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->Cells(0, 0), "频率 Hz");
  const QStringList frequencies{"31.5", "63", "125", "250", "500", "1000", "2000", "4000", "8000"};
  for (int col = 1; col <= 9; ++col) EXPECT_EQ(grid->Cells(col, 0), frequencies[col - 1]);
  EXPECT_EQ(grid->Cells(0, 1), "值 [dB(A)]");
  // Column 4 is 250 Hz, the fourth octave, so its value sits at index 3 of the spectrum.
  EXPECT_EQ(grid->Cells(4, 1), QString::number(octave->Spectrum()[3], 'f', 2));

  auto* third = AddProduct(kThirdOctaveBandCount);
  // Index 26 is the last of 27 thirds: column 9 and row 3 give (9 - 1)·3 + (3 - 1) = 26.
  third->Spectrum()[26] = -7.25;
  // The new page is complete before the assignment destroys the old one. The grid pointer belonged
  // to the old page, so it has to be fetched again.
  page = Open(third);
  grid = Child<TveskGrid>(*page, "ReferenceGrid");
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->Cells(0, 1), "低 [dB(A)]");
  EXPECT_EQ(grid->Cells(0, 2), "中间 [dB(A)]");
  EXPECT_EQ(grid->Cells(0, 3), "高 [dB(A)]");
  EXPECT_EQ(grid->Cells(9, 3), "-7.25");  // the upper third of 8 kHz
  // The grid shows every row without scrolling.
  EXPECT_EQ(grid->height(), 4 * grid->DefaultRowHeight() + 2 * 4 - 2 + 2 * grid->frameWidth());
}

TEST_F(GeneralForm, ValueTypedIntoColumn2Row3LandsInSpectrumPosition5) {
  auto* entry = AddProduct(kThirdOctaveBandCount);
  // A copy of the whole spectrum, so that a value written to a wrong position is noticed as well
  // as one that is missing.
  const std::vector<double> before = entry->Spectrum();
  auto page = Open(entry);
  auto* grid = Child<TveskGrid>(*page, "ReferenceGrid");
  // Three thirds make a column, low to high from row 1: (2 - 1)·3 + (3 - 1) = 5.
  TypeIntoCell(grid, 2, 3, "-3.5");
  ExpectNear(-3.5, entry->Spectrum()[5]);
  for (size_t i = 0; i < before.size(); ++i)
    if (i != 5) ExpectNear(before[i], entry->Spectrum()[i]);
  EXPECT_TRUE(CatalogueModified());
  EXPECT_EQ(Calls, std::vector<std::string>{"参考频谱"});

  // A value out of range stays marked in the cell; the entry keeps its own.
  TypeIntoCell(grid, 3, 1, "250");
  // Column 3, row 1 is position (3 - 1)·3 + (1 - 1) = 6.
  ExpectNear(before[6], entry->Spectrum()[6]);
}

TEST_F(GeneralForm, MeasurementSpectrumCannotBeEdited) {
  auto* entry = AddMeasurement();
  auto page = Open(entry);
  auto* grid = Child<TveskGrid>(*page, "ReferenceGrid");
  EXPECT_FALSE(grid->CanEditCell(1, 1));
  // Focus and current cell are set first so that the keys are aimed at this very cell. Without
  // that, an unchanged value would prove nothing about the refusal.
  grid->setFocus();
  ASSERT_TRUE(grid->SetCurrentCell(1, 1));
  QTest::keyClicks(grid, "5");
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(entry->Spectrum()[0], kNoValue);
  EXPECT_EQ(grid->Cells(1, 1), "--");
  EXPECT_FALSE(CatalogueModified());
}

TEST_F(GeneralForm, KindChoosesTheControls) {
  auto* product = AddProduct(kOctaveBandCount, 4);
  auto page = Open(product);
  EXPECT_EQ(Child<QLabel>(*page, "lblRoughness")->text(), "参考粗糙度 [-]");
  EXPECT_FALSE(Double(*page, "edtRoughness")->isEnabled());
  // isVisible() is true only when the parents are shown too, so these checks depend on Open having
  // shown the page.
  EXPECT_TRUE(Child(*page, "cmbNrOfModes")->isVisible());
  // The choices start at one mode, so four modes select index 3.
  EXPECT_EQ(Child<QComboBox>(*page, "cmbNrOfModes")->currentIndex(), 3);
  EXPECT_FALSE(Child(*page, "MeasurementPanel")->isVisible());

  auto* measurement = AddMeasurement();
  page = Open(measurement);
  EXPECT_EQ(Child<QLabel>(*page, "lblRoughness")->text(), "粗糙度系数");
  EXPECT_TRUE(Double(*page, "edtRoughness")->isEnabled());
  EXPECT_FALSE(Child(*page, "cmbNrOfModes")->isVisible());
  EXPECT_TRUE(Child(*page, "MeasurementPanel")->isVisible());
  EXPECT_EQ(Double(*page, "edtTemp")->text(), "288.00");
  EXPECT_EQ(Double(*page, "edtP")->text(), "101.30");
}

TEST_F(GeneralForm, LongTextsAreShownFromTheirBeginning) {
  auto* entry = AddMeasurement();
  entry->SetName(u"HV 2.5-110 现场测量 Holtby Nord, Messpunkt West, zweite Kampagne");
  entry->SetManufacturer(u"Hallvik Energy Systems and Turbine Manufacturing Holding");
  auto page = Open(entry);
  for (const char* name : {"edtName", "edtMan"}) {
    auto* edit = Child<QLineEdit>(*page, name);
    // Precondition of the test: the text has to be wider than the field, or its beginning would be
    // in sight wherever the cursor stood.
    ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width()) << name;
    // QLineEdit puts the cursor at the end when a text is set and scrolls to it. Position 0 brings
    // the beginning into view.
    EXPECT_EQ(edit->cursorPosition(), 0) << name;
  }
}

TEST_F(GeneralForm, RoughnessZeroOrEmptyIsNotStored) {
  auto* entry = AddMeasurement();
  entry->SetRoughness(0.3);
  auto page = Open(entry);
  auto* edit = Double(*page, "edtRoughness");
  // The focus stays in the field throughout, so this covers the text while it is being typed: zero
  // and empty both leave the stored 0.3 alone.
  for (const char* text : {"0", "", "0.000"}) {
    TypeInto(edit, QString::fromLatin1(text));
    ExpectNear(0.3, entry->Roughness());
  }
  EXPECT_TRUE(Calls.empty());
  TypeInto(edit, "0.25");
  ExpectNear(0.25, entry->Roughness());
  // "0.2" was already a roughness on the way to "0.25": one visit, one command.
  EXPECT_EQ(Calls, std::vector<std::string>{"粗糙度系数"});
}

// Refused like hub height: the typed text stays in the error colour with the
// hint naming the limit, the focus stays, the entry keeps its length.
TEST_F(GeneralForm, RoughnessRefusesZeroEmptyAndOutOfRangeWithAHint) {
  struct Case {
    const char* typed;
    const char* hint;
  };
  const Case cases[] = {
      {"0", "最小值是0.001"},
      {"", "最小值是0.001"},
      {"6", "最大值是5.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case gets its own entry and page, since a refused text keeps the focus and would
    // disturb the next case.
    auto* entry = AddMeasurement();
    entry->SetRoughness(0.05);
    auto page = Open(entry);
    auto* edit = Double(*page, "edtRoughness");
    TypeInto(edit, QString::fromLatin1(c.typed));
    // The attempt to leave is what triggers the refusal; afterwards the focus has to be back in,
    // or still in, the field.
    Leave(Elsewhere(*page));
    ExpectNear(0.05, entry->Roughness());
    EXPECT_TRUE(Calls.empty());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
    // The hint holds Chinese characters and is decoded as UTF-8, whereas the typed texts are plain
    // ASCII, for which Latin-1 is enough.
    EXPECT_EQ(edit->Hint(), QString::fromUtf8(c.hint));
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base),
              ComponentVisualizer().ErrorColor());
  }
  // The smallest length accepted is taken.
  auto* entry = AddMeasurement();
  // The stored value differs from the limit, so finding 0.001 afterwards shows that the limit
  // itself is accepted.
  entry->SetRoughness(0.05);
  auto page = Open(entry);
  TypeInto(Double(*page, "edtRoughness"), "0.001");
  Leave(Elsewhere(*page));
  ExpectNear(0.001, entry->Roughness());
}

TEST_F(GeneralForm, PressureAndTemperatureAreEditsWhenChanged) {
  struct Case {
    const char* field;
    double before;
    const char* typed;
    double expected;
    // Whether the typed value differs from the stored one, and so whether a command is expected.
    bool recalc;
  };
  const Case cases[] = {
      // Back to the reference value: an edit, and the results follow.
      {"edtP", 90, "101.3", 101.3, true},
      {"edtTemp", 270, "288", 288.0, true},
      // Left as it was: no edit; the results already follow the value.
      {"edtP", 101.3, "101.3", 101.3, false},
      {"edtTemp", 288, "288", 288.0, false},
      {"edtP", 90, "95", 95.0, true},
      {"edtTemp", 270, "300.5", 300.5, true},
      {"edtTemp", 300.5, "300.5", 300.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    const bool pressure = std::string(c.field) == "edtP";
    auto* entry = AddMeasurement();
    // The starting value is set directly on the entry before the page opens, so it makes no
    // command and the field is filled from it.
    if (pressure)
      entry->SetPressure(c.before);
    else
      entry->SetTemp(c.before);
    auto page = Open(entry);
    Calls.clear();
    TypeInto(Double(*page, c.field), QString::fromLatin1(c.typed));
    Leave(Elsewhere(*page));
    ExpectNear(c.expected, pressure ? entry->Pressure() : entry->Temp());
    const std::string name = pressure ? "气压" : "温度";
    // A changed value gives exactly one command, however many keys it took. Typing 101.3 over a
    // shown 101.30 is the same number and gives none.
    EXPECT_EQ(Calls, c.recalc ? std::vector<std::string>{name} : std::vector<std::string>{});
  }
}

TEST_F(GeneralForm, R0IsHubHeightPlusHalfTheRotorOrDashes) {
  auto* entry = AddMeasurement();
  entry->SetHubHeight(80);
  // Without a rotor width there is no R0, so the page shows dashes instead of the bare hub height.
  entry->SetRotorWidth(0);
  auto page = Open(entry);
  auto* r0 = Double(*page, "edtR0Distance");
  EXPECT_EQ(r0->text(), "--");
  EXPECT_EQ(r0->focusPolicy(), Qt::NoFocus);

  TypeInto(Double(*page, "edtRotorDiameter"), "90");
  Leave(Double(*page, "edtHubHeight"));
  ExpectNear(90, entry->RotorWidth());
  // 80 m hub height plus half of the 90 m rotor is 125 m. With the hub raised to 100 m it becomes
  // 145 m.
  EXPECT_EQ(r0->text(), "125.00");
  EXPECT_EQ(Calls, std::vector<std::string>{"转子直径"});

  Calls.clear();
  TypeInto(Double(*page, "edtHubHeight"), "100");
  Leave(Elsewhere(*page));
  ExpectNear(100, entry->HubHeight());
  EXPECT_EQ(Calls, (std::vector<std::string>{"水平轴的高度"}));
  EXPECT_EQ(r0->text(), "145.00");
}

TEST_F(GeneralForm, InvalidHubHeightIsNotStoredAndKeepsTheFocus) {
  auto* entry = AddProduct();
  auto page = Open(entry);
  auto* edit = Double(*page, "edtHubHeight");
  TypeInto(edit, "250");
  Leave(Elsewhere(*page));
  // 250 is refused, so the entry keeps the 80 it had when the page was opened.
  ExpectNear(80, entry->HubHeight());
  EXPECT_TRUE(Calls.empty());
  EXPECT_TRUE(edit->hasFocus());
}

TEST_F(GeneralForm, FillingNeverWritesIntoTheEntry) {
  auto* first = AddProduct();
  first->SetName(u"A");
  auto* second = AddMeasurement(kThirdOctaveBandCount);
  // The two entries differ in kind, name, roughness and hub height, so a value carried from one to
  // the other while the page switches would be noticed.
  second->SetName(u"B");
  second->SetRoughness(0.7);
  second->SetHubHeight(95);
  auto page = Open(first);
  // In the second round the page goes back to entries it has already shown, so leftovers of an
  // earlier filling are covered too.
  for (int round = 0; round < 2; ++round) {
    State.SetCurrent(second);
    page->DisplayItem(second);
    State.SetCurrent(first);
    page->DisplayItem(first);
  }
  EXPECT_EQ(first->Name(), u"A");
  EXPECT_EQ(second->Name(), u"B");
  ExpectNear(0.7, second->Roughness());
  ExpectNear(95, second->HubHeight());
  EXPECT_EQ(first->NrOfModes(), 3);
  EXPECT_TRUE(Calls.empty());
  EXPECT_FALSE(CatalogueModified());
}

TEST_F(GeneralForm, TextFieldsAreOneCommandPerVisitAndMarkTheCatalogue) {
  auto* entry = AddProduct();
  auto page = Open(entry);
  TypeInto(Child<QLineEdit>(*page, "edtName"), "WT");
  TypeInto(Child<QLineEdit>(*page, "edtMan"), "M");
  TypeInto(Child<QLineEdit>(*page, "edtTYpe"), "T1");
  EXPECT_EQ(entry->Name(), u"WT");
  EXPECT_EQ(entry->Manufacturer(), u"M");
  // The focus has not left this last field, so the text reaches the entry while it is being typed.
  EXPECT_EQ(entry->WTTYpe(), u"T1");
  EXPECT_FALSE(Calls.empty());
  // Three fields visited, three undo steps, although the names are several keystrokes long.
  EXPECT_EQ(State.Document().UndoStack().count(), 3);
  EXPECT_EQ(State.Document().UndoStack().text(0).toStdString(), "名称");
  EXPECT_EQ(State.Document().UndoStack().text(1).toStdString(), "制造商");
  EXPECT_EQ(State.Document().UndoStack().text(2).toStdString(), "类型");
  EXPECT_TRUE(CatalogueModified());
}

TEST_F(GeneralForm, SpeedsDateModesAndNotesGoIntoTheEntry) {
  auto* entry = AddProduct();
  auto page = Open(entry);
  TypeInto(Child<QLineEdit>(*page, "edtCutInSpeed"), "4");
  EXPECT_EQ(entry->CutInSpeed(), 4);
  // Emptying the field on the way already is a value (0); one visit, one command.
  EXPECT_EQ(Calls, std::vector<std::string>{"切入速度"});
  TypeInto(Child<QLineEdit>(*page, "edtCutOutSpeed"), "77");  // over 50: not taken
  // The first 7 is a valid speed and is stored; the second would make 77, which is refused, so the
  // entry stays at 7.
  EXPECT_EQ(entry->CutOutSpeed(), 7);

  Calls.clear();
  auto* modes = Child<QComboBox>(*page, "cmbNrOfModes");
  modes->setFocus();
  QTest::keyClick(modes, Qt::Key_Down);
  // One step down from the three modes of a new product. The list of mode data has to grow along
  // with the number.
  EXPECT_EQ(entry->NrOfModes(), 4);
  EXPECT_EQ(entry->ModeInformationList().Count(), 4);
  EXPECT_EQ(Calls, std::vector<std::string>{"噪音模式"});

  Calls.clear();
  Child<QDateEdit>(*page, "edtPubDate")->setDate(QDate(2024, 5, 17));
  ExpectNear(EncodeDate(2024, 5, 17), entry->Modified());
  EXPECT_EQ(Calls, std::vector<std::string>{"输入日期"});

  auto* memo = Child<TVeskMemo>(*page, "edtMemo");
  memo->setFocus();
  QTest::keyClicks(memo, "one");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "two");
  EXPECT_TRUE(entry->Notes().empty());  // taken when the memo is left
  Leave(Elsewhere(*page));
  // Return starts a new line in the memo, and each line becomes one string of the notes.
  EXPECT_EQ(entry->Notes(), (std::vector<std::u16string>{u"one", u"two"}));
}

TEST_F(GeneralForm, R1DistanceSetsTheFirstSampleAndMarksTheCatalogue) {
  auto* entry = AddMeasurement();
  auto page = Open(entry);
  TypeInto(Double(*page, "edtMainDistance"), "120.5");
  Leave(Elsewhere(*page));
  // R1 is the distance of the first directivity sample and not a value of its own, so the edit
  // shows up in the sample list.
  ExpectNear(120.5, entry->DeltaLList()[0].Distance());
  EXPECT_EQ(Calls, std::vector<std::string>{"R1"});
  EXPECT_TRUE(CatalogueModified());
}

TEST_F(GeneralForm, PicturesAreAddedFromBmpOrGifAndRemoved) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(QColor(10, 20, 30));
  // One pixel in the bottom right corner differs from the rest, so a picture stored upside down or
  // mirrored would fail the pixel checks.
  image.setPixel(2, 1, qRgb(200, 100, 50));
  const QString bmp = dir.filePath("p.bmp");
  const QString gif = dir.filePath("p.gif");
  ASSERT_TRUE(image.save(bmp));
  // Qt may lack a GIF writer, in which case save returns false and the GIF step below is skipped
  // instead of failing.
  const bool gifWritable = image.save(gif, "GIF");

  auto* entry = AddMeasurement();
  auto page = Open(entry);
  QString chosen;
  // The file dialog is replaced by a function that holds chosen by reference, so assigning chosen
  // later changes what the next call picks.
  page->ChoosePictureFile = [&chosen] { return chosen; };

  chosen.clear();  // cancelled
  page->AddPicture();
  EXPECT_TRUE(entry->EntryImage().Empty());
  EXPECT_TRUE(Calls.empty());

  chosen = bmp;
  QTest::mouseClick(Child<QPushButton>(*page, "btnAddPicture"), Qt::LeftButton);
  ASSERT_EQ(entry->EntryImage().Width(), 3);
  ASSERT_EQ(entry->EntryImage().Height(), 2);
  // Pixels are 0xAARRGGBB: 200, 100, 50 is C8, 64, 32 with opaque alpha FF, and the fill colour
  // 10, 20, 30 is 0A, 14, 1E.
  EXPECT_EQ(entry->EntryImage().Pixel(2, 1), 0xFFC86432u);
  EXPECT_EQ(entry->EntryImage().Pixel(0, 0), 0xFF0A141Eu);
  EXPECT_EQ(page->ShownPicture().size(), QSize(3, 2));
  EXPECT_EQ(Calls, std::vector<std::string>{"增加图片"});
  EXPECT_TRUE(CatalogueModified());

  if (gifWritable) {
    chosen = gif;
    page->AddPicture();
    EXPECT_EQ(entry->EntryImage().Width(), 3);
  }

  Calls.clear();
  // The flag is still set from adding the picture. It is cleared so that removing has to set it
  // again.
  SetCatalogueModified(false);
  QTest::mouseClick(Child<QPushButton>(*page, "btnRemovePicture"), Qt::LeftButton);
  EXPECT_TRUE(entry->EntryImage().Empty());
  EXPECT_TRUE(page->ShownPicture().isNull());
  EXPECT_EQ(Calls, std::vector<std::string>{"删除图片"});
  EXPECT_TRUE(CatalogueModified());
}

TEST_F(GeneralForm, PictureThatCannotBeStoredIsRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString broken = dir.filePath("broken.bmp");
  {
    // The inner block closes the file before the page reads it, so the bytes are on disk by then.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Starts with the two letters of a bitmap file, but no valid header follows, so reading it has
    // to fail.
    file.write("BM not a bitmap");
  }
  // Wider than a catalogue file can read back.
  const QString wide = dir.filePath("wide.bmp");
  // A readable bitmap, so it can only be refused for its width. A single row keeps the file small.
  QImage image(16385, 1, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(image.save(wide));

  auto* entry = AddMeasurement();
  auto page = Open(entry);
  for (const QString& file : {broken, wide}) {
    page->ChoosePictureFile = [file] { return file; };
    page->AddPicture();
  }
  EXPECT_TRUE(entry->EntryImage().Empty());
  // One message for each file and nothing else. The loop below checks that each starts with "error
  // ", so a command name in the list would fail it.
  ASSERT_EQ(Calls.size(), 2u);
  for (const std::string& call : Calls) EXPECT_EQ(call.rfind("error ", 0), 0u) << call;
  EXPECT_FALSE(CatalogueModified());
}

TEST_F(GeneralForm, CleanFormEmptiesTheFieldsAndTheSpectrum) {
  auto* entry = AddProduct();
  entry->SetNotes({u"n"});
  auto page = Open(entry);
  page->CleanForm();
  EXPECT_TRUE(Child<QLineEdit>(*page, "edtName")->text().isEmpty());
  EXPECT_TRUE(Child<TVeskMemo>(*page, "edtMemo")->toPlainText().isEmpty());
  EXPECT_EQ(Child<TveskGrid>(*page, "ReferenceGrid")->Cells(1, 1), "--");
  // Cleaning empties the widgets, not the entry: the name and the note are still there.
  EXPECT_EQ(entry->Name(), u"新的涡轮机");
  EXPECT_EQ(entry->Notes().size(), 1u);
}

}  // namespace
