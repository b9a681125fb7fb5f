#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Polynomial coefficients of the fits of a measurement entry, in one array:
// Rows rows (one per band, then one for the total level) of Columns
// coefficients each, constant term first.
class TFitTable {
 public:
  // Rows x Columns zeros.
  TFitTable(size_t Rows, size_t Columns)
      : FColumns(Columns), FValues(Rows * Columns, 0.0) {}

  size_t Rows() const { return FColumns == 0 ? 0 : FValues.size() / FColumns; }
  size_t Columns() const { return FColumns; }

  std::span<double> operator[](size_t Row) {
    return std::span<double>(FValues).subspan(Row * FColumns, FColumns);
  }
  std::span<const double> operator[](size_t Row) const {
    return std::span<const double>(FValues).subspan(Row * FColumns, FColumns);
  }
  // The last row: the fit of the total level.
  std::span<double> Total() { return (*this)[Rows() - 1]; }
  std::span<const double> Total() const { return (*this)[Rows() - 1]; }

  bool operator==(const TFitTable&) const = default;

 private:
  size_t FColumns;
  std::vector<double> FValues;
};
