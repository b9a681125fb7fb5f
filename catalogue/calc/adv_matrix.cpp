/*
 * Stores the points in an Eigen matrix indexed from 0 with the row first, while callers count from
 * 1 and give the column first; GetVal and SetVal convert and check bounds. InterpolateValue reads
 * only through GetVal, so a table with too few rows or columns yields zeros. Its scan relies on
 * ascending x.
 */
#include "catalogue/calc/adv_matrix.h"

#include <algorithm>

namespace {
constexpr int kXColumn = 1;
constexpr int kYColumn = 2;
}  // namespace

void TAdvMatrix::Resize(int Columns, int Rows) {
  Columns = std::max(Columns, 0);
  Rows = std::max(Rows, 0);
  Eigen::MatrixXd Resized = Eigen::MatrixXd::Zero(Rows, Columns);
  const Eigen::Index KeepRows = std::min<Eigen::Index>(Rows, FData.rows());
  const Eigen::Index KeepColumns = std::min<Eigen::Index>(Columns, FData.cols());
  // Only the overlap of the old and new sizes is copied; the rest keeps the zeros Resized was
  // created with.
  Resized.topLeftCorner(KeepRows, KeepColumns) = FData.topLeftCorner(KeepRows, KeepColumns);
  FData.swap(Resized);
}

double TAdvMatrix::GetVal(int Column, int Row) const {
  if (Column < 1 || Column > NrOfColumns() || Row < 1 || Row > NrOfRows()) return 0.0;
  return FData(Row - 1, Column - 1);
}

void TAdvMatrix::SetVal(int Column, int Row, double Value) {
  if (Column < 1 || Column > NrOfColumns() || Row < 1 || Row > NrOfRows()) return;
  FData(Row - 1, Column - 1) = Value;
}

double TAdvMatrix::InterpolateValue(double AValue) const {
  const int N = NrOfRows();
  const double X1 = GetVal(kXColumn, 1);
  const double XN = GetVal(kXColumn, N);
  double Result = 0.0;
  if (AValue <= X1) Result = FPrefixValue != kUseEndPoint ? FPrefixValue : GetVal(kYColumn, 1);
  // Tested after the prefix so that it wins where both hold.
  if (AValue >= XN) Result = FPostfixValue != kUseEndPoint ? FPostfixValue : GetVal(kYColumn, N);
  if (X1 < AValue && AValue < XN) {
    for (int R = 1; R < N; ++R) {
      const double XR = GetVal(kXColumn, R);
      const double XNext = GetVal(kXColumn, R + 1);
      // XR <= AValue < XNext also keeps the divisor away from 0.
      if (XR <= AValue && AValue < XNext) {
        const double YR = GetVal(kYColumn, R);
        const double YNext = GetVal(kYColumn, R + 1);
        // Both differences are reversed, so their signs cancel: between (4, 10) and (6, 20), 5
        // gives 10 + 1 * (-10) / (-2) = 15.
        Result = YR + (AValue - XR) * (YR - YNext) / (XR - XNext);
      }
    }
  }
  return Result;
}
