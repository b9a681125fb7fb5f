#pragma once

#include <Eigen/Core>

// A table of (x, y) points - column 1 holds x, column 2 holds y, one row per
// point in ascending x - read by piecewise-linear interpolation and held
// constant beyond its first and last point.
//
// Cells are addressed by column and row, both 1-based; reading outside the
// table gives 0 and writing outside it does nothing.
class TAdvMatrix {
 public:
  // A value of the prefix or postfix that means "use the first or last y".
  static constexpr double kUseEndPoint = -1.0;

  TAdvMatrix() = default;

  // Sets the size; cells that stay keep their values, new cells are 0.
  void Resize(int Columns, int Rows);
  int NrOfColumns() const { return static_cast<int>(FData.cols()); }
  int NrOfRows() const { return static_cast<int>(FData.rows()); }

  double GetVal(int Column, int Row) const;
  void SetVal(int Column, int Row, double Value);

  // Returned at or below the first x; kUseEndPoint returns the first y.
  double PrefixValue() const { return FPrefixValue; }
  void SetPrefixValue(double Value) { FPrefixValue = Value; }
  // Returned at or above the last x; kUseEndPoint returns the last y. Wins
  // over the prefix where both apply (a single point).
  double PostfixValue() const { return FPostfixValue; }
  void SetPostfixValue(double Value) { FPostfixValue = Value; }

  // y at AValue: linear between neighbouring points, the prefix or postfix
  // beyond the ends. An empty table reads 0 everywhere, so it gives the
  // postfix (or 0) for every AValue >= 0.
  double InterpolateValue(double AValue) const;

 private:
  Eigen::MatrixXd FData;  // rows x columns
  double FPrefixValue = kUseEndPoint;
  double FPostfixValue = kUseEndPoint;
};
