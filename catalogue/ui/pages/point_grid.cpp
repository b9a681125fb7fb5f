/*
 * Lays out a table of points, fills it from an entry and hands finished cell edits to
 * OnPointEdited, without writing to the entry itself. Setup has to come before Fill, because the
 * band count it stores decides where the total column lies and how many levels go into a row. Fill
 * stores the number of points, and SelectedPoint and CellEdited use that number to turn grid rows
 * into point indexes and to refuse rows that hold no point.
 */
#include "catalogue/ui/pages/point_grid.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <set>

#include "catalogue/calc/decibel.h"
#include "catalogue/model/background_measurement.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/ui/pages/point_grid_texts.h"

namespace {
// At most this many columns share the visible width; more scroll.
constexpr int kMaxVisibleColumns = 12;

const Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignVCenter;

// The limits, the empty value and the decimals come from CellRule, so the grid holds no ranges of
// its own. Grid becomes the parent of the link.
TveskGridDoubleEdit* NewPointLink(TveskGrid* Grid, TEntryCell Cell) {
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

TPointGrid::TPointGrid(TPointKind Kind, QWidget* Parent)
    : TveskGrid(Parent),
      FV10Link(NewPointLink(
          this, Kind == pkMeasured ? TEntryCell::MeasuredV10 : TEntryCell::BackgroundV10)),
      FLevelLink(NewPointLink(this, TEntryCell::PointLevel)) {
  SetFixedCols(1);
  SetFixedRows(1);
  SetRowCount(1);
  SetEditing(true);
  // The total column gets the level link as well, although OnCanEditCell keeps it closed to input.
  // With 8 bands TotalColumn() is 10: columns 2 to 10 use FLevelLink, but only columns 1 to 9 can
  // be edited.
  OnGetEditLink = [this](int ACol, int ARow) -> TveskGridEditLink* {
    if (ARow < FixedRows() || ACol < kV10Column) return nullptr;
    if (ACol == kV10Column) return FV10Link;
    return ACol <= TotalColumn() ? FLevelLink : nullptr;
  };
  // The total is computed from the bands.
  OnCanEditCell = [this](int ACol, int) { return ACol >= kV10Column && ACol < TotalColumn(); };
  OnEditCellDone = [this](int ACol, int ARow) { CellEdited(ACol, ARow); };
}

TPointGrid::~TPointGrid() {
  // The base grid may still ask for links and editability while it goes.
  OnGetEditLink = nullptr;
  OnCanEditCell = nullptr;
  OnCellValidate = nullptr;
  OnEditCellDone = nullptr;
}

void TPointGrid::WriteHeader(int Col, const QString& Text) {
  SetCells(Col, 0, Text);
  // SetCells takes the column first, item() the row first.
  if (QTableWidgetItem* Item = item(0, Col)) Item->setTextAlignment(kRightAligned);
}

void TPointGrid::Setup(int SpectrumSize, const std::vector<double>& Frequencies, TResultType Type) {
  // Stored before anything else, since TotalColumn() is derived from it. 8 bands give total column
  // 10 and 11 columns in all.
  FSpectrumSize = SpectrumSize;
  SetColCount(TotalColumn() + 1);
  WriteHeader(0, QString());
  WriteHeader(kV10Column, QCoreApplication::translate("TPointGrid", "V10米 [m/s]"));
  for (int Band = 0; Band < SpectrumSize; ++Band) {
    // A frequency list shorter than SpectrumSize is not read past its end; the missing bands are
    // headed "0Hz".
    const double Frequency = Band < static_cast<int>(Frequencies.size()) ? Frequencies[Band] : 0;
    WriteHeader(kFirstBandColumn + Band, BandFrequencyText(Frequency) + QStringLiteral("Hz"));
  }
  SetTotalHeader(Type);
  SpreadColumns();
}

void TPointGrid::SetTotalHeader(TResultType Type) {
  WriteHeader(TotalColumn(), Type == mtLinear ? QStringLiteral("[dB]") : QStringLiteral("[dB(A)]"));
}

void TPointGrid::WritePointRow(int Row, int Number, TConstPointRef Point) {
  SetCells(0, Row, QString::number(Number));
  if (QTableWidgetItem* Item = item(Row, 0)) Item->setTextAlignment(kRightAligned);
  SetFloats(kV10Column, Row, Point.V10());
  const TStridedSpan<const double> Bands = Point.LwSpectrum();
  for (int Band = 0; Band < FSpectrumSize; ++Band) {
    // A point with fewer levels than the grid has bands gets kNoValue in the remaining cells,
    // which also overwrites what an earlier entry left there.
    const double Level = Band < static_cast<int>(Bands.size()) ? Bands[Band] : kNoValue;
    SetFloats(kFirstBandColumn + Band, Row, Level);
  }
  SetFloats(TotalColumn(), Row, Point.Lw());
}

void TPointGrid::Fill(const TTurbineMeasurementInformation* Entry, TPointKind Kind) {
  // A null Entry gives a count of 0, so only the header row stays and the loop below never
  // dereferences Entry.
  FPointCount = Entry != nullptr ? PointCount(*Entry, Kind) : 0;
  SetRowCount(FixedRows() + FPointCount);
  for (int Index = 0; Index < FPointCount; ++Index)
    WritePointRow(FixedRows() + Index, Index + 1, PointOf(*Entry, Kind, Index));
}

int TPointGrid::SelectedPoint() const {
  // The set orders the rows and drops the repeats that come from several selected cells in one
  // row. With rows 3 and 5 selected and one header row, the result is index 2.
  std::set<int> Rows;
  for (const QModelIndex& Index : selectionModel()->selectedIndexes()) Rows.insert(Index.row());
  // The header row can never be selected; check all the same.
  const auto First = Rows.lower_bound(FixedRows());
  if (First == Rows.end()) return -1;
  const int Index = *First - FixedRows();
  return Index < FPointCount ? Index : -1;
}

void TPointGrid::CellEdited(int ACol, int ARow) {
  const int Index = ARow - FixedRows();
  if (Index < 0 || Index >= FPointCount) return;
  // A value outside the cell's range stays in the cell, shown as an error
  // until the user corrects it, and never reaches the entry.
  if (!IsCellValid(ACol, ARow)) return;
  // The number column and the computed total are never reported as edits.
  if (ACol < kV10Column || ACol >= TotalColumn()) return;
  if (OnPointEdited) OnPointEdited(Index, ACol, Floats(ACol, ARow));
}

// Up to 12 columns share the whole viewport width. 24 bands make 27 columns, so in a viewport of
// 960 px each gets 960 / 12 = 80 px and the other 15 are reached by scrolling.
void TPointGrid::SpreadColumns() {
  const int Columns = ColCount();
  if (Columns <= 0) return;
  // The viewport, not the frame: the columns then fill it without a
  // horizontal scroll bar when they all fit.
  const int Width = static_cast<int>(std::lround(static_cast<double>(viewport()->width()) /
                                                 std::min(Columns, kMaxVisibleColumns)));
  for (int Col = 0; Col < Columns; ++Col) SetColWidths(Col, Width);
}

void TPointGrid::resizeEvent(QResizeEvent* Event) {
  TveskGrid::resizeEvent(Event);
  // The widths depend on the viewport, so they are worked out again after the base class has
  // handled the new size.
  SpreadColumns();
}
