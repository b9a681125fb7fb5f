#pragma once

#include <functional>

#include "catalogue/model/result_type.h"
#include "controls/vesk_grid.h"

class TBackgroundMeasurement;
class TTurbineMeasurementInformation;

// Access to one point list of a measurement entry (measured or background
// points), so that one grid serves both lists.
class IPointList {
 public:
  virtual ~IPointList() = default;
  virtual int Count() const = 0;
  virtual TBackgroundMeasurement& Item(int Index) const = 0;
  // Appends a new point with SpectrumSize bands and every value unset.
  virtual TBackgroundMeasurement& AddNew(int SpectrumSize) = 0;
  // Removes and frees the point at Index.
  virtual void Delete(int Index) = 0;
};

// IPointList over one of the entry's owning lists.
template <class TList, class TPoint>
class TPointListOf : public IPointList {
 public:
  explicit TPointListOf(TList& List) : FList(List) {}
  int Count() const override { return FList.Count(); }
  TBackgroundMeasurement& Item(int Index) const override { return FList[Index]; }
  TBackgroundMeasurement& AddNew(int SpectrumSize) override {
    return FList[FList.Add(std::make_unique<TPoint>(SpectrumSize))];
  }
  void Delete(int Index) override { FList.Delete(Index); }

 private:
  TList& FList;
};

// The grid of measured or background points: row 0 holds the headers, one
// row per point follows. Column 0 is the 1-based point number, column 1 the
// wind speed at 10 m (m/s), then one column per band (dB) and last the
// point's total level (dB), which is computed and never edited.
class TPointGrid : public TveskGrid {
  Q_OBJECT

 public:
  // MaxV10: upper limit of the wind speed column, m/s.
  TPointGrid(double MaxV10, QWidget* Parent = nullptr);
  ~TPointGrid() override;

  // Columns and headers for an entry's bands and result type.
  void Setup(int SpectrumSize, const std::vector<double>& Frequencies, TResultType Type);
  int SpectrumSize() const { return FSpectrumSize; }
  int TotalColumn() const { return FSpectrumSize + kFirstBandColumn; }
  // "[dB(A)]" or "[dB]" over the total column.
  void SetTotalHeader(TResultType Type);

  // One row per point of List (not owned; it must outlive its use here, and
  // null empties the grid).
  void Fill(IPointList* List);
  // Appends a new point to the list and a row for it.
  bool AddPoint();
  // Removes the first selected point row and its point and marks the
  // catalogue modified; false when no data row is selected or the grid has
  // no data row.
  bool RemoveSelectedPoint();

  // A point value was edited or pasted and written into the list.
  std::function<void()> OnPointChanged;

  static constexpr int kV10Column = 1;
  static constexpr int kFirstBandColumn = 2;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void WritePointRow(int Row, int Number, const TBackgroundMeasurement& Point);
  void WriteHeader(int Col, const QString& Text);
  void CellEdited(int ACol, int ARow);
  void SpreadColumns();

  TveskGridDoubleEdit* FV10Link;    // owned by the grid (QObject child)
  TveskGridDoubleEdit* FLevelLink;  // bands and total; owned by the grid
  IPointList* FList = nullptr;      // not owned
  int FSpectrumSize = 0;
};
