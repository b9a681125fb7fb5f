/*
 * Shows the samples of a measurement in a grid, one column each, with the ΔL calculated from them
 * below. DisplayItem sets MeasureItem, which the other methods work from; it is null when the item
 * shown is no measurement, and the edit handlers then do nothing. Edits of the count or of a cell
 * are not written to the item here but passed to the document's Apply. The differences and ΔL are
 * calculated again each time DisplayItem shows a measurement.
 */
#include "catalogue/ui/pages/adjust_form.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "catalogue/calc/laeq_correction.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/ui/pages/point_grid_texts.h"
#include "controls/vesk_combo_box.h"
#include "controls/vesk_double_edit.h"
#include "controls/vesk_grid.h"

namespace {
// The grid: one column per sample after the row titles.
constexpr int kColumns = kMaxSamples + 1;
// Row 0 holds the sample numbers. The order counts: OnCanEditCell treats distance to background as
// one range, the row titles are listed in this order, and kRows is taken from the last row.
constexpr int kDistanceRow = 1;
constexpr int kLAeqRow = 2;
constexpr int kBackgroundRow = 3;
constexpr int kDifferenceRow = 4;
constexpr int kRows = kDifferenceRow + 1;
// Column of the first sample, whose distance is edited on the general page.
constexpr int kFirstSampleColumn = 1;

// Distances, m; levels, dB(A).
// ΔL, dB.
constexpr int kTitleColumnWidth = 90;
constexpr int kSampleColumnWidth = 72;

// Limits, empty value and decimals come from the entry's rule for the cell, so a changed rule
// reaches the grid without a change here.
TveskGridDoubleEdit* NewSampleLink(TveskGrid* Grid, TEntryCell Cell) {
  const TValueRange& Range = CellRule(Cell);
  auto* Link = new TveskGridDoubleEdit(Grid);
  Link->SetMinValue(Range.Min);
  Link->SetMaxValue(Range.Max);
  Link->SetEmptyValue(Range.Empty);
  Link->SetEmptyString(kNoValueText);
  Link->SetNumberOfDecimals(Range.Decimals);
  return Link;
}
}  // namespace

struct TAdjustForm::TControls {
  TveskComboBox* NrOfPointsBox = nullptr;
  TveskGrid* DeltaLGrid = nullptr;
  TVeskDoubleEdit* DeltaLEdit = nullptr;
  // Cell editors, owned by the grid.
  TveskGridDoubleEdit* DistanceLink = nullptr;
  TveskGridDoubleEdit* LAeqLink = nullptr;
  TveskGridDoubleEdit* BackgroundLink = nullptr;  // also the format of the ΔLi row
};

TAdjustForm::TAdjustForm(TCatalogueDocument& Document, QWidget* Parent)
    : QWidget(Parent), FDocument(Document), FControls(std::make_unique<TControls>()) {
  TControls& C = *FControls;
  auto* Title = new QLabel(QCoreApplication::translate("TAdjustForm", "方向修正"), this);
  QFont TitleFont = Title->font();
  TitleFont.setBold(true);
  Title->setFont(TitleFont);

  auto* CountLabel = new QLabel(QCoreApplication::translate("TAdjustForm", "点的数目"), this);
  C.NrOfPointsBox = new TveskComboBox(this);
  C.NrOfPointsBox->setObjectName(QStringLiteral("cmbNrOfPoints"));
  // The item's index is the count less one; DisplayItem and NrOfPointsChanged convert between the
  // two.
  for (int Count = 1; Count <= kMaxSamples; ++Count)
    C.NrOfPointsBox->addItem(QString::number(Count));
  CountLabel->setBuddy(C.NrOfPointsBox);

  C.DeltaLGrid = new TveskGrid(this);
  C.DeltaLGrid->setObjectName(QStringLiteral("DeltaLGrid"));
  C.DeltaLGrid->setAccessibleName(QCoreApplication::translate("TAdjustForm", "方向修正"));
  TveskGrid* Grid = C.DeltaLGrid;
  Grid->SetColCount(kColumns);
  Grid->SetRowCount(kRows);
  Grid->SetEditing(true);
  C.DistanceLink = NewSampleLink(Grid, TEntryCell::SampleDistance);
  C.LAeqLink = NewSampleLink(Grid, TEntryCell::SampleLAeq);
  C.BackgroundLink = NewSampleLink(Grid, TEntryCell::SampleBackground);
  // The difference row gets an editor for its number format only, since OnCanEditCell keeps that
  // row closed. The editors are captured as pointers, so this callback does not need the page.
  Grid->OnGetEditLink = [Distance = C.DistanceLink, LAeq = C.LAeqLink,
                         Background = C.BackgroundLink](int ACol, int ARow) -> TveskGridEditLink* {
    if (ACol < kFirstSampleColumn || ACol >= kColumns) return nullptr;
    switch (ARow) {
      case kDistanceRow:
        return Distance;
      case kLAeqRow:
        return LAeq;
      case kBackgroundRow:
      case kDifferenceRow:
        return Background;
      default:
        return nullptr;
    }
  };
  // With three samples, columns 1 to 3 are open in the distance, LAeq and background rows, except
  // the distance of column 1. Without a measurement SampleCount is 0 and all sample columns are
  // closed.
  Grid->OnCanEditCell = [this](int ACol, int ARow) {
    if (ARow < kDistanceRow || ARow > kBackgroundRow) return false;
    if (ARow == kDistanceRow && ACol == kFirstSampleColumn) return false;
    return ACol <= SampleCount();
  };
  Grid->OnEditCellDone = [this](int ACol, int ARow) { CellEdited(ACol, ARow); };

  // The loop below reads one title for each row up to kRows, so a new row needs its title here, at
  // the same position.
  const QStringList Titles = {
      QCoreApplication::translate("TAdjustForm", "点"),
      QCoreApplication::translate("TAdjustForm", "R [米]"), QStringLiteral("LAeq"),
      QCoreApplication::translate("TAdjustForm", "背景 LAeq"),
      QCoreApplication::translate("TAdjustForm", "ΔL") + QStringLiteral("i")};
  for (int Row = 0; Row < kRows; ++Row) Grid->SetCells(0, Row, Titles[Row]);
  for (int Col = kFirstSampleColumn; Col < kColumns; ++Col) {
    Grid->SetCells(Col, 0, QString::number(Col));
    if (QTableWidgetItem* Item = Grid->item(0, Col)) {
      Item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
  ClearSampleColumns(kFirstSampleColumn);
  Grid->SetColWidths(0, kTitleColumnWidth);
  for (int Col = kFirstSampleColumn; Col < kColumns; ++Col) {
    Grid->SetColWidths(Col, kSampleColumnWidth);
  }
  // All rows and columns without scrolling.
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int Frame = 2 * Grid->frameWidth();
  // The scroll bars are off, so a size any smaller would cut cells off. Each sample column adds 72
  // pixels to the 90 of the titles, and the frame counts on both sides.
  Grid->setFixedSize(kTitleColumnWidth + kMaxSamples * kSampleColumnWidth + Frame,
                     kRows * Grid->DefaultRowHeight() + Frame);

  auto* DeltaLLabel = new QLabel(QCoreApplication::translate("TAdjustForm", "ΔL"), this);
  C.DeltaLEdit = new TVeskDoubleEdit(this);
  C.DeltaLEdit->setObjectName(QStringLiteral("edtDeltaL"));
  C.DeltaLEdit->SetMinValue(CellRule(TEntryCell::DirectionCorrection).Min);
  C.DeltaLEdit->SetMaxValue(CellRule(TEntryCell::DirectionCorrection).Max);
  C.DeltaLEdit->SetEmptyValue(0.0);
  C.DeltaLEdit->SetEmptyString(kNoValueText);
  C.DeltaLEdit->SetNumberOfDecimals(CellRule(TEntryCell::DirectionCorrection).Decimals);
  // ΔL is a result and is not typed in: the field is read-only and takes no focus, and DisplayItem
  // writes its value.
  C.DeltaLEdit->SetReadOnly(true);
  C.DeltaLEdit->setFocusPolicy(Qt::NoFocus);
  C.DeltaLEdit->SetValue(0.0);
  DeltaLLabel->setBuddy(C.DeltaLEdit);

  // The count above the grid, ΔL below it; labels in one column.
  auto* Fields = new QGridLayout(this);
  Fields->addWidget(Title, 0, 0, 1, 3);
  Fields->addWidget(CountLabel, 1, 0);
  Fields->addWidget(C.NrOfPointsBox, 1, 1);
  Fields->addWidget(Grid, 2, 0, 1, 3, Qt::AlignLeft);
  Fields->addWidget(DeltaLLabel, 3, 0);
  Fields->addWidget(C.DeltaLEdit, 3, 1);
  Fields->setColumnStretch(2, 1);
  Fields->setRowStretch(4, 1);

  connect(C.NrOfPointsBox, &TveskComboBox::Change, this, &TAdjustForm::NrOfPointsChanged);
  ShowChangesOf(Document, this);
}

// Left to QWidget's destructor, the grid would be deleted only after this class's own members,
// while its callbacks still hold a pointer to the page.
TAdjustForm::~TAdjustForm() {
  // The grid asks this page which cells are editable: it goes first, while
  // the page is whole.
  delete FControls->DeltaLGrid;
}

// The stated count, the samples held and the columns of the grid may differ, and the smallest
// wins: a count of 5 with 3 samples held gives 3, so no column opens for a sample that is not
// there.
int TAdjustForm::SampleCount() const {
  if (MeasureItem == nullptr) return 0;
  return std::min({MeasureItem->NrOfPoints(), MeasureItem->DeltaLList().Count(), kMaxSamples});
}

void TAdjustForm::ClearSampleColumns(int FirstColumn) {
  TveskGrid* Grid = FControls->DeltaLGrid;
  // A FirstColumn of 0 is raised to 1, which keeps the row titles from being overwritten.
  for (int Col = std::max(FirstColumn, kFirstSampleColumn); Col < kColumns; ++Col) {
    for (int Row = kDistanceRow; Row < kRows; ++Row) Grid->SetCells(Col, Row, kNoValueText);
  }
}

void TAdjustForm::DisplayItem(TTurbineInfo* Item) {
  // The cast gives null both for a null item and for an entry of another kind; the page then shows
  // empty columns and a ΔL of 0.
  MeasureItem = dynamic_cast<TTurbineMeasurementInformation*>(Item);
  // Clearing comes before filling, so that after an entry with more samples none of its columns
  // remain beside those of a shorter one.
  ClearSampleColumns(kFirstSampleColumn);
  if (MeasureItem == nullptr) {
    FControls->DeltaLEdit->SetValue(0.0);
    return;
  }
  // A count of 3 selects index 2. Counts below 1 or above kMaxSamples are brought into range for
  // the box alone; the entry keeps its own number.
  FControls->NrOfPointsBox->SetValue(std::clamp(MeasureItem->NrOfPoints(), 1, kMaxSamples) - 1);
  TveskGrid* Grid = FControls->DeltaLGrid;
  const TDeltaLList& Samples = MeasureItem->DeltaLList();
  // Goes by the samples held, not by the stated count, so samples beyond that count are shown as
  // well, though their cells stay closed to editing.
  for (int Index = 0; Index < std::min(Samples.Count(), kMaxSamples); ++Index) {
    const int Col = kFirstSampleColumn + Index;
    Grid->SetFloats(Col, kDistanceRow, Samples[Index].Distance());
    Grid->SetFloats(Col, kLAeqRow, Samples[Index].LAeq());
    Grid->SetFloats(Col, kBackgroundRow, Samples[Index].BGLAeq());
  }
  FControls->DeltaLEdit->SetValue(calcDeltaL());
}

void TAdjustForm::SetReadonlyMode(bool Mode) {
  SetDirectChildrenEnabled(*this, Mode);
}

// Besides returning ΔL this rewrites the difference row. The row is emptied first because the
// calculation may return fewer differences than the last one did.
double TAdjustForm::calcDeltaL() {
  TveskGrid* Grid = FControls->DeltaLGrid;
  for (int Col = kFirstSampleColumn; Col < kColumns; ++Col) {
    Grid->SetCells(Col, kDifferenceRow, kNoValueText);
  }
  if (MeasureItem == nullptr) return 0.0;
  // The :: is needed: the member of the same name hides the free function that does the
  // calculation.
  const TDeltaLResult Result = ::calcDeltaL(MeasureItem->DeltaLList());
  const int Shown = std::min(static_cast<int>(Result.Differences.size()), kMaxSamples);
  for (int Index = 0; Index < Shown; ++Index) {
    Grid->SetFloats(kFirstSampleColumn + Index, kDifferenceRow,
                    Result.Differences[static_cast<size_t>(Index)]);
  }
  return Result.DeltaL;
}

void TAdjustForm::NrOfPointsChanged() {
  if (MeasureItem == nullptr) return;
  // Index 2 of the box asks for 3 samples.
  FDocument.Apply(*MeasureItem, SetSampleCount(*MeasureItem, FControls->NrOfPointsBox->Value() + 1),
                  FDocument.NewVisit());
}

void TAdjustForm::CellEdited(int ACol, int ARow) {
  if (MeasureItem == nullptr) return;
  // A value outside the cell's range stays in the cell, shown as an error
  // until the user corrects it, and never reaches the entry.
  if (!FControls->DeltaLGrid->IsCellValid(ACol, ARow)) return;
  // Distance is the starting value, so its case has nothing to set. The number row and the
  // difference row end in the default branch and cause no edit.
  TSampleValue Which = TSampleValue::Distance;
  switch (ARow) {
    case kDistanceRow:
      break;
    case kLAeqRow:
      Which = TSampleValue::LAeq;
      break;
    case kBackgroundRow:
      Which = TSampleValue::Background;
      break;
    default:
      return;
  }
  // Samples count from 0 and their columns from 1, so an edit in column 3 changes sample 2.
  FDocument.Apply(*MeasureItem,
                  SetSample(*MeasureItem, ACol - kFirstSampleColumn, Which,
                            FControls->DeltaLGrid->Floats(ACol, ARow)),
                  FDocument.TurnVisit());
}

// Null also when DisplayItem was given an entry that is no measurement.
const TTurbineInfo* TAdjustForm::Shown() const {
  return MeasureItem;
}
