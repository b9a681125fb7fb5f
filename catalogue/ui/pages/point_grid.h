#pragma once

#include <functional>

#include "catalogue/document/entry_edits.h"
#include "catalogue/model/result_type.h"
#include "controls/vesk_grid.h"

class TTurbineMeasurementInformation;


// The grid of measured or background points: row 0 holds the headers, one
// row per point follows. Column 0 is the 1-based point number, column 1 the
// wind speed at 10 m (m/s), then one column per band (dB) and last the
// point's total level (dB), which is computed and never edited.
class TPointGrid : public TveskGrid {
  Q_OBJECT

 public:
  // Kind: the list shown, whose wind speeds have a range of their own.
  TPointGrid(TPointKind Kind, QWidget* Parent = nullptr);
  ~TPointGrid() override;

  // Columns and headers for an entry's bands and result type.
  void Setup(int SpectrumSize, const std::vector<double>& Frequencies, TResultType Type);
  int SpectrumSize() const { return FSpectrumSize; }
  int TotalColumn() const { return FSpectrumSize + kFirstBandColumn; }
  // "[dB(A)]" or "[dB]" over the total column.
  void SetTotalHeader(TResultType Type);

  // One row per point of Entry's list of Kind; null empties the grid.
  void Fill(const TTurbineMeasurementInformation* Entry, TPointKind Kind);
  // The index of the point in the first selected data row, or -1.
  int SelectedPoint() const;

  // The user typed or pasted Value into column Col of point Index (a valid
  // value of the cell; the page takes it into the entry).
  std::function<void(int Index, int Col, double Value)> OnPointEdited;

  static constexpr int kV10Column = 1;
  static constexpr int kFirstBandColumn = 2;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void WritePointRow(int Row, int Number, TConstPointRef Point);
  void WriteHeader(int Col, const QString& Text);
  void CellEdited(int ACol, int ARow);
  void SpreadColumns();

  TveskGridDoubleEdit* FV10Link;    // owned by the grid (QObject child)
  TveskGridDoubleEdit* FLevelLink;  // bands and total; owned by the grid
  int FPointCount = 0;              // data rows
  int FSpectrumSize = 0;
};
