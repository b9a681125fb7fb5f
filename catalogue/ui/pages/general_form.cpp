/*
 * Shows one catalogue entry as an editable page and turns what the user changes into document
 * edits. The constructor builds the controls, binds them and adapts the page to the entry's kind.
 * After that, DisplayItem carries values from the entry to the controls, while the handlers carry
 * them back through FDocument.Apply, never writing to the entry directly. CurrentItem is the
 * shared state: handlers look it up when they fire and do nothing while it is null. Display
 * helpers leave a field alone if it already shows the right value, so a refresh during typing is
 * harmless.
 */
#include "catalogue/ui/pages/general_form.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "catalogue/model/bmp_codec.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_info.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/print/qt/qt_painter_surface.h"
#include "common/qt_text/qt_text.h"
#include "controls/component_validator.h"
#include "controls/number_text.h"
#include "controls/vesk_combo_box.h"
#include "controls/vesk_double_edit.h"
#include "controls/vesk_grid.h"
#include "controls/vesk_grid_edit_link.h"
#include "controls/vesk_integer_edit.h"
#include "controls/vesk_memo.h"
#include "controls/vesk_string_edit.h"

namespace {

// R0 is shown, never edited: hub height plus half the rotor diameter.
constexpr TValueRange kR0{.Min = 0.0, .Max = 99999.0, .Decimals = 2};  // m

// Reference spectrum grid: one column per octave, three rows per octave in
// one-third-octave entries.
constexpr int kSpectrumColumns = 10;
// Thirds of one octave are stacked in a column, so a step of one column is a step of three
// spectrum values.
constexpr int kThirdsPerOctave = 3;
// Both row counts include the frequency header: one value row makes 2, three value rows make 4.
constexpr int kOctaveRows = 2;
constexpr int kThirdOctaveRows = 4;
constexpr int kTitleColumnWidth = 112;  // px
constexpr int kValueColumnWidth = 56;   // px
// Indexed by column minus one, so it needs one entry for each of the kSpectrumColumns - 1 = 9
// value columns.
const double kOctaveFrequencies[] = {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000};

// Free room of the picture box, px.
constexpr int kPictureWidth = 150;
constexpr int kPictureHeight = 110;
constexpr int kFieldWidth = 110;  // px, number fields

const char* const kDBA = "[dB(A)]";

// A field that tells when the user leaves it, after its own validation ran.
template <class TEdit>
class TExitNotifying : public TEdit {
 public:
  using TEdit::TEdit;
  // May stay empty, in which case leaving the field has no further effect. It holds a single
  // handler, so assigning another replaces the first.
  std::function<void()> OnExit;

 protected:
  // The base class goes first because the handler reads the field's text and must find it as
  // validation left it. Focus losses that IsLeavingFocusReason does not count as leaving do not
  // reach the handler.
  void focusOutEvent(QFocusEvent* Event) override {
    TEdit::focusOutEvent(Event);
    if (OnExit && IsLeavingFocusReason(Event->reason())) OnExit();
  }
};

using TDoubleField = TExitNotifying<TVeskDoubleEdit>;
using TMemoField = TExitNotifying<TVeskMemo>;

// Shows a picture scaled into its box, keeping its proportions.
class TPictureBox : public QWidget {
 public:
  explicit TPictureBox(QWidget* Parent) : QWidget(Parent) {}
  void SetImage(const QImage& Image) {
    FImage = Image;
    update();
  }
  const QImage& Image() const { return FImage; }

 protected:
  // Draws the frame first, then the picture centred inside it. A 400 x 300 picture in a 150 x 110
  // box has 148 x 108 to fill: height is the tighter limit, so it becomes 144 x 108 and starts at
  // (3, 1).
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (FImage.isNull()) return;
    // Two pixels less each way keep the picture off the one-pixel frame on all four sides.
    const QSize fitted = FImage.size().scaled(size() - QSize(2, 2), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, FImage);
  }

 private:
  QImage FImage;
};

// Takes a bare range so that R0, which is no entry field and has no rule in the document, can be
// set up like the others. The empty value 0 is also what ShowDouble falls back to for a value
// outside the range.
void SetupDouble(TVeskDoubleEdit* Edit, const TValueRange& Range) {
  Edit->SetMinValue(Range.Min);
  Edit->SetMaxValue(Range.Max);
  Edit->SetMinExclusive(Range.MinExclusive);
  Edit->SetEmptyValue(0.0);
  Edit->SetNumberOfDecimals(Range.Decimals);
  Edit->setFixedWidth(kFieldWidth);
}

// Takes the limits from the document's rule for the field, so that page and document agree on what
// is accepted.
void SetupDouble(TVeskDoubleEdit* Edit, TEntryField Field) {
  SetupDouble(Edit, FieldRule(Field).Range);
}

// Shows Value, or the empty text when it lies outside the field's range. A
// field the user is typing in keeps its text while it holds the same value,
// so that a re-display after a recalculation does not disturb the typing.
void ShowDouble(TVeskDoubleEdit* Edit, double Value) {
  // The tolerance lets a value that sits on a limit, but is off by a rounding error, still count
  // as inside.
  const bool InRange =
      Value >= Edit->MinValue() - kDoubleTolerance && Value <= Edit->MaxValue() + kDoubleTolerance;
  const double Shown = InRange ? Value : Edit->EmptyValue();
  // The text must be valid before Value() is compared. Half-typed or invalid text does not count
  // as holding the value and is replaced by the entry's.
  if (Edit->hasFocus() && Edit->isModified() && Edit->IsValid(Edit->text()) &&
      std::fabs(Edit->Value() - Shown) <= kDoubleTolerance)
    return;
  Edit->SetValue(Shown);
}

// Works as ShowDouble does, but compares exactly, since whole numbers carry no rounding error.
void ShowInteger(TVeskIntegerEdit* Edit, int Value) {
  const bool InRange = Value >= Edit->MinValue() && Value <= Edit->MaxValue();
  const int Shown = InRange ? Value : Edit->EmptyValue();
  if (Edit->hasFocus() && Edit->isModified() && Edit->IsValid(Edit->text()) &&
      Edit->Value() == Shown)
    return;
  Edit->SetValue(Shown);
}

// A text longer than its field shows its beginning (setText alone leaves
// the cursor, and with it the visible part, at the end).
void ShowText(QLineEdit* Edit, const QString& Text) {
  // Writing the same text again would move the cursor to the start, which would disturb a user who
  // is typing in the middle of the field when the page is shown again.
  if (Edit->text() == Text) return;
  Edit->setText(Text);
  Edit->setCursorPosition(0);
}

// The number the user typed, as shown (rounded to the field's decimals);
// false when the text is no valid value of the field.
bool TypedDouble(TVeskDoubleEdit* Edit, double& Value) {
  if (!Edit->IsValid(Edit->text())) return false;
  // Rounding makes the entry hold what the field displays: with two decimals, 80.126 is stored as
  // 80.13. Value is left untouched when the function returns false.
  Value = RoundToDecimals(Edit->Value(), Edit->NumberOfDecimals());
  return true;
}

bool TypedInteger(TVeskIntegerEdit* Edit, int& Value) {
  if (!Edit->IsValid(Edit->text())) return false;
  Value = Edit->Value();
  return true;
}

// A hub height of 80 m and a rotor of 90 m give 80 + 45 = 125 m. Without a rotor diameter there is
// no R0, and the result is 0, the empty value of its field.
double R0Of(const TTurbineInfo& Item) {
  return Item.RotorWidth() != 0 ? Item.HubHeight() + Item.RotorWidth() / 2 : 0.0;
}

}  // namespace

// Plain pointers to widgets that belong to their Qt parents; FControls owns just this struct.
// Handlers keep a reference to it, so it must stay at one address for as long as they can run.
struct TGeneralForm::TControls {
  TveskStringEdit* edtName = nullptr;
  TveskStringEdit* edtMan = nullptr;
  TveskStringEdit* edtTYpe = nullptr;
  QDateEdit* edtPubDate = nullptr;
  QLabel* lblRoughness = nullptr;
  TVeskDoubleEdit* edtRoughness = nullptr;
  TDoubleField* edtHubHeight = nullptr;
  TDoubleField* edtRotorDiameter = nullptr;
  TVeskIntegerEdit* edtCutInSpeed = nullptr;
  TVeskIntegerEdit* edtCutOutSpeed = nullptr;
  QLabel* lblNrOfModes = nullptr;
  TveskComboBox* cmbNrOfModes = nullptr;
  TMemoField* edtMemo = nullptr;
  TPictureBox* Image1 = nullptr;
  QPushButton* btnAddPicture = nullptr;
  QPushButton* btnRemovePicture = nullptr;
  TveskGrid* ReferenceGrid = nullptr;
  TveskGridDoubleEdit* ReferenceEditor = nullptr;
  QWidget* MeasurementPanel = nullptr;
  TDoubleField* edtMainDistance = nullptr;
  TVeskDoubleEdit* edtR0Distance = nullptr;
  TDoubleField* edtTemp = nullptr;
  TDoubleField* edtP = nullptr;
};

namespace {

// Spectrum index of a data cell of the reference grid, or -1.
int SpectrumIndex(const TTurbineInfo& Item, int Col, int Row) {
  // Column 0 holds the row titles and row 0 the frequencies, so neither maps to a value.
  if (Col < 1 || Row < 1 || Col >= kSpectrumColumns) return -1;
  // Octave entries have one value per column: column 3 is index 2. Third-octave entries count down
  // each column first: column 3, row 2 is 2 * 3 + 2 - 1 = index 7. Row is expected to be at most
  // 3, the last row of the grid.
  const int index =
      Item.SpectrumSize() == kOctaveBandCount ? Col - 1 : (Col - 1) * kThirdsPerOctave + Row - 1;
  // An octave entry has a single value row; without this check lower rows would repeat the value
  // of the first.
  if (Item.SpectrumSize() == kOctaveBandCount && Row != 1) return -1;
  // A spectrum with fewer values than the grid has cells leaves the remaining cells without an
  // index, so callers must test for -1 before they use the result.
  return index < static_cast<int>(Item.Spectrum().size()) ? index : -1;
}

}  // namespace

TGeneralForm::TGeneralForm(TCatalogueDocument& Document, QWidget* Parent)
    : QWidget(Parent),
      FDocument(Document),
      FVisits(new TFieldVisits(Document, this)),
      FControls(std::make_unique<TControls>()) {
  setObjectName(QStringLiteral("GeneralForm"));
  // Must come before ConnectHandlers: Bind recognises a widget by its dynamic type, and a pointer
  // that is still null would be left unbound without any message.
  CreateControls();
  ConnectHandlers();
  // The page is built for the document's current entry.
  ApplyKind(FDocument.CurrentEntry());
  // Comes last, so that a change reported from here on finds a page with all controls created and
  // connected.
  ShowChangesOf(Document, this);
}

TGeneralForm::~TGeneralForm() {
  // Nothing the widgets report while they go is an edit: the page shows no
  // entry any more.
  CurrentItem = nullptr;
}

// Creates each control with its limits first, then gives names and places them in layouts. Values
// are not filled in here; that is left to DisplayItem.
void TGeneralForm::CreateControls() {
  TControls& c = *FControls;
  const auto name = [](QWidget* W, const char* Name) {
    W->setObjectName(QString::fromLatin1(Name));
    return W;
  };

  c.edtName = new TveskStringEdit(this);
  c.edtMan = new TveskStringEdit(this);
  c.edtTYpe = new TveskStringEdit(this);
  c.edtPubDate = new QDateEdit(this);
  c.edtPubDate->setCalendarPopup(true);
  c.edtPubDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
  c.edtRoughness = new TVeskDoubleEdit(this);
  SetupDouble(c.edtRoughness, TEntryField::Roughness);
  // A roughness length of 0 is none: refused like a value out of range (the
  // hint names the smallest length accepted); an emptied field is refused too.
  c.edtRoughness->SetEmptyAlwaysValid(false);
  c.edtHubHeight = new TDoubleField(this);
  SetupDouble(c.edtHubHeight, TEntryField::HubHeight);
  c.edtRotorDiameter = new TDoubleField(this);
  SetupDouble(c.edtRotorDiameter, TEntryField::RotorDiameter);
  // The widgets do not exist yet, so the loop runs over the addresses of the struct's pointers and
  // stores each new edit through them.
  for (auto [edit, field] : {std::pair{&c.edtCutInSpeed, TEntryField::CutInSpeed},
                             std::pair{&c.edtCutOutSpeed, TEntryField::CutOutSpeed}}) {
    *edit = new TVeskIntegerEdit(this);
    (*edit)->SetMinValue(static_cast<int>(FieldRule(field).Range.Min));
    (*edit)->SetMaxValue(static_cast<int>(FieldRule(field).Range.Max));
    (*edit)->SetEmptyValue(0);
    (*edit)->setFixedWidth(kFieldWidth);
  }
  c.cmbNrOfModes = new TveskComboBox(this);
  // Item 0 stands for one mode. DisplayItem subtracts 1 and the change handler adds 1, so the
  // items must stay in this order and without gaps.
  for (int mode = 1; mode <= kMaxModes; ++mode) c.cmbNrOfModes->addItem(QString::number(mode));
  c.cmbNrOfModes->setFixedWidth(kFieldWidth);
  c.edtMemo = new TMemoField(this);
  c.edtMemo->setAccessibleName(QCoreApplication::translate("TGeneralForm", "备注"));
  c.Image1 = new TPictureBox(this);
  c.Image1->setMinimumSize(kPictureWidth, kPictureHeight);
  c.btnAddPicture =
      new QPushButton(QCoreApplication::translate("TGeneralForm", "添加图片..."), this);
  c.btnRemovePicture =
      new QPushButton(QCoreApplication::translate("TGeneralForm", "删除图片"), this);

  name(c.edtName, "edtName");
  name(c.edtMan, "edtMan");
  name(c.edtTYpe, "edtTYpe");
  name(c.edtPubDate, "edtPubDate");
  name(c.edtRoughness, "edtRoughness");
  name(c.edtHubHeight, "edtHubHeight");
  name(c.edtRotorDiameter, "edtRotorDiameter");
  name(c.edtCutInSpeed, "edtCutInSpeed");
  name(c.edtCutOutSpeed, "edtCutOutSpeed");
  name(c.cmbNrOfModes, "cmbNrOfModes");
  name(c.edtMemo, "edtMemo");
  name(c.Image1, "Image1");
  name(c.btnAddPicture, "btnAddPicture");
  name(c.btnRemovePicture, "btnRemovePicture");

  // General fields: two columns of label and field.
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(6);
  fields->setVerticalSpacing(4);
  // Each logical column takes two grid columns, label and field: Col 1 uses grid columns 2 and 3.
  // The label is returned because ApplyKind later changes or hides some of them.
  const auto addField = [this, fields](int Row, int Col, const QString& Label, QWidget* Field) {
    auto* label = new QLabel(Label, this);
    label->setBuddy(Field);
    fields->addWidget(label, Row, Col * 2);
    fields->addWidget(Field, Row, Col * 2 + 1);
    return label;
  };
  addField(0, 0, QCoreApplication::translate("TGeneralForm", "名称"), c.edtName);
  addField(1, 0, QCoreApplication::translate("TGeneralForm", "制造商"), c.edtMan);
  addField(2, 0, QCoreApplication::translate("TGeneralForm", "类型"), c.edtTYpe);
  addField(3, 0, QCoreApplication::translate("TGeneralForm", "输入日期"), c.edtPubDate);
  c.lblNrOfModes =
      addField(4, 0, QCoreApplication::translate("TGeneralForm", "噪音模式"), c.cmbNrOfModes);
  c.lblNrOfModes->setObjectName(QStringLiteral("lblNrOfModes"));
  addField(0, 1, QCoreApplication::translate("TGeneralForm", "水平轴的高度 [米]"), c.edtHubHeight);
  addField(1, 1, QCoreApplication::translate("TGeneralForm", "转子直径 [米]"), c.edtRotorDiameter);
  addField(2, 1, QCoreApplication::translate("TGeneralForm", "切入速度 [m/s]"), c.edtCutInSpeed);
  addField(3, 1, QCoreApplication::translate("TGeneralForm", "切出速度 [m/s]"), c.edtCutOutSpeed);
  c.lblRoughness =
      addField(4, 1, QCoreApplication::translate("TGeneralForm", "粗糙度系数"), c.edtRoughness);
  c.lblRoughness->setObjectName(QStringLiteral("lblRoughness"));
  fields->setColumnMinimumWidth(1, 160);

  // Measurement panel: distance, reference distance, temperature, pressure.
  c.MeasurementPanel = new QWidget(this);
  c.MeasurementPanel->setObjectName(QStringLiteral("MeasurementPanel"));
  auto* panel = new QGridLayout(c.MeasurementPanel);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->setVerticalSpacing(4);
  // The measurement fields are children of the panel, not of the page, so hiding or disabling the
  // panel takes them along. SetDirectChildrenEnabled relies on this, as it does not go below the
  // page's own children.
  c.edtMainDistance = new TDoubleField(c.MeasurementPanel);
  SetupDouble(c.edtMainDistance, TEntryField::R1);
  c.edtR0Distance = new TVeskDoubleEdit(c.MeasurementPanel);
  SetupDouble(c.edtR0Distance, kR0);
  // R0 is 0 while the entry has no rotor diameter; the dashes keep that from looking like a real
  // distance.
  c.edtR0Distance->SetEmptyString(QStringLiteral("--"));
  c.edtR0Distance->SetReadOnly(true);
  // Neither the mouse nor the Tab key stops at this field, since it is calculated and has nothing
  // to edit.
  c.edtR0Distance->setFocusPolicy(Qt::NoFocus);
  c.edtTemp = new TDoubleField(c.MeasurementPanel);
  SetupDouble(c.edtTemp, TEntryField::Temperature);
  c.edtP = new TDoubleField(c.MeasurementPanel);
  SetupDouble(c.edtP, TEntryField::Pressure);
  name(c.edtMainDistance, "edtMainDistance");
  name(c.edtR0Distance, "edtR0Distance");
  name(c.edtTemp, "edtTemp");
  name(c.edtP, "edtP");
  const auto addPanelField = [&c, panel](int Row, const QString& Label, QWidget* Field) {
    auto* label = new QLabel(Label, c.MeasurementPanel);
    label->setBuddy(Field);
    panel->addWidget(label, Row, 0);
    panel->addWidget(Field, Row, 1);
  };
  addPanelField(0, QCoreApplication::translate("TGeneralForm", "R1 [米]"), c.edtMainDistance);
  addPanelField(1, QCoreApplication::translate("TGeneralForm", "R0 [米]"), c.edtR0Distance);
  addPanelField(2, QCoreApplication::translate("TGeneralForm", "温度[°K]"), c.edtTemp);
  addPanelField(3, QCoreApplication::translate("TGeneralForm", "气压 [kPa]"), c.edtP);
  panel->setRowStretch(4, 1);

  // Reference spectrum: frequency header, one value row (octave) or three
  // (one-third octave: lower, middle, upper third of each octave).
  c.ReferenceGrid = new TveskGrid(this);
  c.ReferenceGrid->setObjectName(QStringLiteral("ReferenceGrid"));
  c.ReferenceGrid->setAccessibleName(QCoreApplication::translate("TGeneralForm", "参考频谱"));
  c.ReferenceGrid->SetColCount(kSpectrumColumns);
  // A starting size only: DisplayItem sets the row count again for each entry, according to its
  // spectrum.
  c.ReferenceGrid->SetRowCount(kOctaveRows);
  c.ReferenceGrid->SetColWidths(0, kTitleColumnWidth);
  for (int col = 1; col < kSpectrumColumns; ++col)
    c.ReferenceGrid->SetColWidths(col, kValueColumnWidth);
  c.ReferenceGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  c.ReferenceGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Exactly wide enough for all columns: 112 + 9 * 56 = 616 px plus the frame on both sides. The
  // scroll bars are switched off, so a wider column needs this sum to follow.
  c.ReferenceGrid->setFixedWidth(kTitleColumnWidth + (kSpectrumColumns - 1) * kValueColumnWidth +
                                 2 * c.ReferenceGrid->frameWidth());
  // One editor serves all value cells; its range and decimals are also used by the cell validation
  // handler.
  c.ReferenceEditor = new TveskGridDoubleEdit(c.ReferenceGrid);
  const TValueRange& spectrum = CellRule(TEntryCell::ReferenceSpectrum);
  c.ReferenceEditor->SetMinValue(spectrum.Min);
  c.ReferenceEditor->SetMaxValue(spectrum.Max);
  c.ReferenceEditor->SetNumberOfDecimals(spectrum.Decimals);
  // A cell without a value must differ from a level of 0 dB, so the empty value here is kNoValue
  // and not 0 as in the number fields.
  c.ReferenceEditor->SetEmptyValue(kNoValue);
  c.ReferenceEditor->SetEmptyString(QStringLiteral("--"));
  c.ReferenceEditor->SetAlignment(taRightJustify);
  // Title and frequency cells get no editor. The captured reference names the struct held by
  // FControls, so it outlives this method.
  c.ReferenceGrid->OnGetEditLink = [&c](int Col, int Row) -> TveskGridEditLink* {
    return Col > 0 && Row > 0 ? c.ReferenceEditor : nullptr;
  };
  c.ReferenceGrid->SetCells(0, 0,
                            QCoreApplication::translate("TGeneralForm", "频率") +
                                QStringLiteral(" ") + QStringLiteral("Hz"));
  for (int col = 1; col < kSpectrumColumns; ++col) {
    const double f = kOctaveFrequencies[col - 1];
    // Only the first frequency, 31.5, has a fraction; the others are printed as whole numbers.
    c.ReferenceGrid->SetCells(col, 0, QString::asprintf(col == 1 ? "%.1f" : "%.0f", f));
    if (QTableWidgetItem* item = c.ReferenceGrid->item(0, col))
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  // Page layout: fields | measurement panel | picture, over
  // reference spectrum | notes.
  auto* pictureColumn = new QVBoxLayout;
  pictureColumn->addWidget(c.Image1, 1);
  auto* pictureButtons = new QHBoxLayout;
  pictureButtons->addWidget(c.btnAddPicture);
  pictureButtons->addWidget(c.btnRemovePicture);
  pictureColumn->addLayout(pictureButtons);

  auto* spectrumColumn = new QVBoxLayout;
  auto* spectrumLabel = new QLabel(QCoreApplication::translate("TGeneralForm", "参考频谱"), this);
  spectrumColumn->addWidget(spectrumLabel);
  spectrumColumn->addWidget(c.ReferenceGrid);
  spectrumColumn->addStretch(1);

  auto* page = new QGridLayout(this);
  page->setContentsMargins(8, 8, 8, 8);
  page->setHorizontalSpacing(16);
  page->addLayout(fields, 0, 0);
  page->addWidget(c.MeasurementPanel, 0, 1);
  page->addLayout(pictureColumn, 0, 2);
  page->addLayout(spectrumColumn, 1, 0, 1, 2);
  page->addWidget(c.edtMemo, 1, 2);
  page->setColumnStretch(2, 1);
  page->setRowStretch(1, 1);
}

// Adapts the page to the kind of entry without touching values. A null entry counts as neither
// product nor measurement: the mode list and measurement panel are hidden and the spectrum cannot
// be edited.
void TGeneralForm::ApplyKind(const TTurbineInfo* Kind) {
  TControls& c = *FControls;
  const bool product = Kind != nullptr && Kind->Kind() == ekProduct;
  const bool measurement = Kind != nullptr && Kind->Kind() == ekMeasurement;
  // A product entry's roughness is the reference roughness of its data.
  c.lblRoughness->setText(product ? QCoreApplication::translate("TGeneralForm", "参考粗糙度") +
                                        QStringLiteral(" [-]")
                                  : QCoreApplication::translate("TGeneralForm", "粗糙度系数"));
  // Sets the state in both directions, because the same page may show a product first and another
  // kind of entry next.
  c.edtRoughness->setEnabled(!product);
  c.lblNrOfModes->setVisible(product);
  c.cmbNrOfModes->setVisible(product);
  c.MeasurementPanel->setVisible(measurement);
  c.ReferenceGrid->SetEditing(product);
}

void TGeneralForm::ConnectHandlers() {
  TControls& c = *FControls;
  // Each field of the page and the entry field it edits. The field's rule
  // (range, decimals, undo text, merging, recalculation) is the document's.
  const std::pair<QWidget*, TEntryField> bindings[] = {
      {c.edtName, TEntryField::Name},
      {c.edtMan, TEntryField::Manufacturer},
      {c.edtTYpe, TEntryField::Type},
      {c.edtPubDate, TEntryField::Date},
      {c.edtRoughness, TEntryField::Roughness},
      {c.edtHubHeight, TEntryField::HubHeight},
      {c.edtRotorDiameter, TEntryField::RotorDiameter},
      {c.edtCutInSpeed, TEntryField::CutInSpeed},
      {c.edtCutOutSpeed, TEntryField::CutOutSpeed},
      {c.edtMemo, TEntryField::Notes},
      {c.edtMainDistance, TEntryField::R1},
      {c.edtTemp, TEntryField::Temperature},
      {c.edtP, TEntryField::Pressure},
  };
  // Watching goes with binding, since each edit made through Bind passes the current visit to the
  // document along with the change.
  for (const auto& [widget, field] : bindings) {
    FVisits->Watch(widget);
    Bind(widget, field);
  }

  connect(c.cmbNrOfModes, &TveskComboBox::Change, this, [this, &c] {
    // The cast covers two cases at once: no entry shown, and an entry that is not a product and so
    // has no mode count to set.
    const auto* product = dynamic_cast<const TTurbineProductInformation*>(CurrentItem);
    // An index below 0 means that nothing is selected; it would otherwise become a mode count of
    // 0.
    if (product == nullptr || c.cmbNrOfModes->currentIndex() < 0) return;
    FDocument.Apply(*CurrentItem, SetModeCount(*product, c.cmbNrOfModes->currentIndex() + 1),
                    FVisits->Visit());
  });

  c.ReferenceGrid->OnCanEditCell = [this](int Col, int Row) {
    // Checks the entry at the moment of editing, in addition to the grid-wide switch set in
    // ApplyKind.
    return Col > 0 && Row > 0 && CurrentItem != nullptr && CurrentItem->Kind() == ekProduct;
  };
  c.ReferenceGrid->OnCellValidate = [this, &c](int Col, int Row, QString& Value, bool& Valid) {
    if (CurrentItem == nullptr) return;
    const int index = SpectrumIndex(*CurrentItem, Col, Row);
    // An invalid text stays in the cell, marked; the entry keeps its value.
    if (index < 0 || !Valid || !c.ReferenceEditor->IsValid(Value)) return;
    // Stores the number with the decimals the grid editor uses, so that the entry does not hold
    // digits the user cannot see.
    const double value = RoundToDecimals(c.ReferenceEditor->StringToDouble(Value),
                                         c.ReferenceEditor->NumberOfDecimals());
    FDocument.Apply(*CurrentItem, SetSpectrumCell(*CurrentItem, index, value), FVisits->Visit());
  };

  connect(c.btnAddPicture, &QPushButton::clicked, this, &TGeneralForm::AddPicture);
  connect(c.btnRemovePicture, &QPushButton::clicked, this, &TGeneralForm::RemovePicture);
}

// Splits a binding into two parts chosen by widget type: read fetches the current value, and when
// attaches the edit to the moment it should happen. The common edit at the end joins them, so a
// new widget type needs only its own branch with both parts.
void TGeneralForm::Bind(QWidget* Widget, TEntryField Field) {
  // The value the widget holds, or nothing while its text is no valid value.
  std::function<std::optional<TFieldValue>()> read;
  // Texts, whole numbers and the roughness go to the entry as they change;
  // lengths, measurement values and notes when the user leaves the field.
  std::function<void(std::function<void()>)> when;
  if (auto* text = dynamic_cast<TveskStringEdit*>(Widget)) {
    read = [text]() -> std::optional<TFieldValue> { return ToU16(text->text()); };
    when = [this, text](std::function<void()> Edit) {
      connect(text, &TValidateEdit::Change, this, Edit);
    };
  } else if (auto* date = dynamic_cast<QDateEdit*>(Widget)) {
    read = [date]() -> std::optional<TFieldValue> {
      const QDate value = date->date();
      // An invalid date gives no value, so it never reaches EncodeDate and the entry keeps its
      // date.
      if (!value.isValid()) return std::nullopt;
      return EncodeDate(value.year(), value.month(), value.day());
    };
    when = [this, date](std::function<void()> Edit) {
      connect(date, &QDateEdit::dateChanged, this, Edit);
    };
  } else if (auto* memo = dynamic_cast<TMemoField*>(Widget)) {
    read = [memo]() -> std::optional<TFieldValue> {
      const QString text = memo->toPlainText();
      std::vector<std::u16string> lines;
      // Splitting an empty text would give one empty line; the check makes empty notes a list of
      // no lines. Blank lines inside the text are kept: "a", a blank line and "b" give three.
      if (!text.isEmpty())
        for (const QString& line : text.split(u'\n')) lines.push_back(ToU16(line));
      return lines;
    };
    when = [memo](std::function<void()> Edit) { memo->OnExit = std::move(Edit); };
  } else if (auto* leftNumber = dynamic_cast<TDoubleField*>(Widget)) {
    // A TDoubleField is also a TVeskDoubleEdit, so this branch has to stand before that one. In
    // the other order, hub height and the measurement values would be sent on every change and not
    // on leaving the field.
    read = [leftNumber]() -> std::optional<TFieldValue> {
      double value = 0;
      if (!TypedDouble(leftNumber, value)) return std::nullopt;
      return value;
    };
    when = [leftNumber](std::function<void()> Edit) { leftNumber->OnExit = std::move(Edit); };
  } else if (auto* number = dynamic_cast<TVeskDoubleEdit*>(Widget)) {
    // The field refuses what is out of range itself; the last value stays.
    read = [number]() -> std::optional<TFieldValue> {
      double value = 0;
      if (!TypedDouble(number, value)) return std::nullopt;
      return value;
    };
    when = [this, number](std::function<void()> Edit) {
      connect(number, &TValidateEdit::Change, this, Edit);
    };
  } else if (auto* whole = dynamic_cast<TVeskIntegerEdit*>(Widget)) {
    read = [whole]() -> std::optional<TFieldValue> {
      int value = 0;
      // Text that is not an accepted number gives no value, which leaves the entry's last number
      // in place.
      if (!TypedInteger(whole, value)) return std::nullopt;
      return value;
    };
    when = [this, whole](std::function<void()> Edit) {
      connect(whole, &TValidateEdit::Change, this, Edit);
    };
  } else {
    // A widget of another type, or a null pointer, is left unbound: its changes do not reach the
    // entry.
    return;
  }
  // The edit is only attached here and runs later, so read is captured by copy. CurrentItem is
  // looked up on each run, which lets one binding serve whichever entry is shown at that time.
  when([this, Field, read] {
    if (CurrentItem == nullptr) return;
    // The value is read once, at the moment of the edit; without a valid one, no command is made.
    std::optional<TFieldValue> value = read();
    if (value)
      FDocument.Apply(*CurrentItem, SetField(*CurrentItem, Field, std::move(*value)),
                      FVisits->Visit());
  });
}

void TGeneralForm::DisplayItem(TTurbineInfo* Item) {
  // Set before anything is filled, because FillSpectrum, ShowPicture and ShowR0 read the entry
  // from here and not from a parameter.
  CurrentItem = Item;
  if (Item == nullptr) {
    CleanForm();
    return;
  }
  TControls& c = *FControls;
  ApplyKind(Item);

  ShowText(c.edtName, ToQString(Item->Name()));
  ShowInteger(c.edtCutInSpeed, Item->CutInSpeed());
  ShowInteger(c.edtCutOutSpeed, Item->CutOutSpeed());
  ShowDouble(c.edtHubHeight, Item->HubHeight());
  ShowDouble(c.edtRotorDiameter, Item->RotorWidth());
  ShowDouble(c.edtRoughness, Item->Roughness());
  ShowText(c.edtMan, ToQString(Item->Manufacturer()));
  ShowText(c.edtTYpe, ToQString(Item->WTTYpe()));
  {
    // A date edit has no signal of the user's own changes alone: the date
    // shown is no edit.
    const QSignalBlocker shown(c.edtPubDate);
    c.edtPubDate->setDate(ToQDate(Item->Modified()));
  }

  const int rows = Item->SpectrumSize() == kOctaveBandCount ? kOctaveRows : kThirdOctaveRows;
  // The row count comes before the titles and the values, as WriteRowTitles and FillSpectrum both
  // take the layout from it.
  c.ReferenceGrid->SetRowCount(rows);
  // Adds 2 px between neighbouring rows, that is 2 * (rows - 1), and the frame at top and bottom.
  // With rows of 20 px, four rows need 80 + 6 = 86 px plus the frame, and two rows need 42.
  c.ReferenceGrid->setFixedHeight(rows * c.ReferenceGrid->DefaultRowHeight() + 2 * rows - 2 +
                                  2 * c.ReferenceGrid->frameWidth());
  c.ReferenceGrid->SetCells(0, 0,
                            QCoreApplication::translate("TGeneralForm", "频率") +
                                QStringLiteral(" ") + QStringLiteral("Hz"));
  WriteRowTitles();

  // For other kinds these fields keep their earlier contents, which is not seen because ApplyKind
  // has hidden the panel.
  if (auto* measurement = dynamic_cast<TTurbineMeasurementInformation*>(Item)) {
    ShowDouble(c.edtTemp, measurement->Temp());
    ShowDouble(c.edtP, measurement->Pressure());
    // R1 is the distance of the first item in the list; an empty list shows as 0, and the check
    // keeps item 0 from being read then.
    ShowDouble(c.edtMainDistance,
               measurement->DeltaLList().IsEmpty() ? 0.0 : measurement->DeltaLList()[0].Distance());
  }
  // A count outside the list is brought to its nearest end: 0 modes selects the first item, and
  // more than kMaxModes selects the last.
  if (Item->Kind() == ekProduct)
    c.cmbNrOfModes->setCurrentIndex(std::clamp(Item->NrOfModes(), 1, kMaxModes) - 1);

  FillSpectrum();

  QStringList lines;
  for (const std::u16string& line : Item->Notes()) lines << ToQString(line);
  const QString notes = lines.join(u'\n');
  // Setting the text resets the cursor and the undo history of the memo, so it is done only when
  // the notes differ.
  if (c.edtMemo->toPlainText() != notes) c.edtMemo->setPlainText(notes);

  ShowPicture();
  // Calculated from the entry's hub height and rotor width, not from the text in the fields, which
  // may be in the middle of an edit.
  ShowR0();
}

// Tells the two layouts apart by the grid's row count, so it must run after SetRowCount. The
// titles of the third-octave rows follow the order in which SpectrumIndex counts them: low,
// middle, high.
void TGeneralForm::WriteRowTitles() {
  TControls& c = *FControls;
  const QString unit = QStringLiteral(" ") + QString::fromLatin1(kDBA);
  if (c.ReferenceGrid->RowCount() == kOctaveRows) {
    c.ReferenceGrid->SetCells(0, 1, QCoreApplication::translate("TGeneralForm", "值") + unit);
    return;
  }
  c.ReferenceGrid->SetCells(0, 1, QCoreApplication::translate("TGeneralForm", "低") + unit);
  c.ReferenceGrid->SetCells(0, 2, QCoreApplication::translate("TGeneralForm", "中间") + unit);
  c.ReferenceGrid->SetCells(0, 3, QCoreApplication::translate("TGeneralForm", "高") + unit);
}

// Writes every value cell, including those without a spectrum value, so that nothing of the
// previous entry remains in the grid.
void TGeneralForm::FillSpectrum() {
  TControls& c = *FControls;
  for (int row = 1; row < c.ReferenceGrid->RowCount(); ++row) {
    for (int col = 1; col < kSpectrumColumns; ++col) {
      const int index = CurrentItem != nullptr ? SpectrumIndex(*CurrentItem, col, row) : -1;
      c.ReferenceGrid->SetFloats(
          col, row, index >= 0 ? CurrentItem->Spectrum()[static_cast<size_t>(index)] : kNoValue);
    }
  }
}

void TGeneralForm::ShowR0() {
  if (CurrentItem == nullptr) return;
  ShowDouble(FControls->edtR0Distance, R0Of(*CurrentItem));
}

// Without an entry the box gets a null image and paints only its frame. The conversion drops the
// alpha channel, so the frame's background cannot show through the picture.
void TGeneralForm::ShowPicture() {
  // A catalogue picture has no transparency.
  FControls->Image1->SetImage(
      CurrentItem != nullptr
          ? ToQImage(CurrentItem->EntryImage()).convertToFormat(QImage::Format_RGB32)
          : QImage());
}

// Returns the picture as the box holds it, after conversion and before scaling; it is null when no
// picture is shown.
QImage TGeneralForm::ShownPicture() const {
  return FControls->Image1->Image();
}

// DisplayItem sets CurrentItem to null before it calls this, so a handler set off by the clearing
// finds no entry and makes no edit.
void TGeneralForm::CleanForm() {
  TControls& c = *FControls;
  c.edtName->setText(QString());
  for (TVeskIntegerEdit* edit : {c.edtCutInSpeed, c.edtCutOutSpeed}) edit->SetValue(0);
  // The cast is needed because a braced list in a range-based for must have a single element type,
  // and the hub height field is of a derived class.
  for (TVeskDoubleEdit* edit : {static_cast<TVeskDoubleEdit*>(c.edtHubHeight), c.edtRoughness})
    edit->SetValue(0);
  c.edtMemo->clear();
  c.Image1->SetImage(QImage());
  // Clears the rows the grid has now; the row count itself stays as the last entry left it.
  for (int row = 1; row < c.ReferenceGrid->RowCount(); ++row)
    for (int col = 1; col < kSpectrumColumns; ++col) c.ReferenceGrid->SetFloats(col, row, kNoValue);
}

// Mode is passed on as the enabled state: true enables the controls, false disables them. The
// roughness of a product comes second, because the general call would otherwise enable it again.
void TGeneralForm::SetReadonlyMode(bool Mode) {
  SetDirectChildrenEnabled(*this, Mode);
  // A product entry's roughness is never edited here.
  if (CurrentItem != nullptr && CurrentItem->Kind() == ekProduct)
    FControls->edtRoughness->setEnabled(false);
}

// Reads and checks the file completely before the entry is touched, so a cancelled or failed
// choice leaves the old picture in place.
void TGeneralForm::AddPicture() {
  if (CurrentItem == nullptr) return;
  // A chooser that has been set replaces the file dialog, just as ShowError replaces the message
  // box below; the page can then run without opening a window.
  const QString file = ChoosePictureFile ? ChoosePictureFile()
                                         : QFileDialog::getOpenFileName(
                                               this, QString(), QString(),
                                               QStringLiteral("Bitmap (*.bmp);;Gif (*.gif)"));
  // An empty name means the dialog was cancelled, which is no error and gets no message.
  if (file.isEmpty()) return;
  const auto fail = [this](const QString& Text) {
    if (ShowError)
      ShowError(Text);
    else
      QMessageBox::warning(this, QString(), Text);
  };
  // The filter only limits what the dialog lists. QImage tries to load whatever file was named,
  // and a null image is the sign that it could not.
  const QImage image(file);
  if (image.isNull()) {
    fail(QCoreApplication::translate("TGeneralForm", "无法读取图片") + QStringLiteral(": ") + file);
    return;
  }
  // The catalogue file could not be read back with a larger picture.
  if (image.width() > TBmpCodec::kMaxDimension || image.height() > TBmpCodec::kMaxDimension) {
    fail(QCoreApplication::translate("TGeneralForm", "图片太大") + QStringLiteral(": ") + file);
    return;
  }
  // Pixels of a picture read from a file are opaque.
  SetPicture(ToPicture(image.convertToFormat(QImage::Format_RGB32)));
}

// Shared by adding and removing, so both reach the document as the same kind of edit.
void TGeneralForm::SetPicture(TPicture Picture) {
  if (CurrentItem == nullptr) return;
  // The leading :: is required: inside the class, the plain name finds this method and hides the
  // function that builds the command.
  FDocument.Apply(*CurrentItem, ::SetPicture(*CurrentItem, std::move(Picture)), FVisits->Visit());
}

// Removing means setting an empty picture. With no entry shown, the check in SetPicture makes this
// do nothing.
void TGeneralForm::RemovePicture() {
  SetPicture(TPicture());
}

// Null before the first DisplayItem with an entry and after the page has been emptied through
// DisplayItem.
const TTurbineInfo* TGeneralForm::Shown() const {
  return CurrentItem;
}
