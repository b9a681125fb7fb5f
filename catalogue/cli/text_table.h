#pragma once

#include <string>
#include <string_view>
#include <vector>

// Columns of a terminal. East Asian wide characters (the Chinese headers and
// names) take two columns each, combining marks none, everything else one.
size_t DisplayWidth(std::string_view Utf8);

// A plain-text table for a terminal: columns padded to their widest cell,
// separated by two spaces, each aligned left or right.
class TTextTable {
 public:
  enum class TAlign { taLeft, taRight };

  void AddColumn(std::string Header, TAlign Align);
  // A row with one cell per column (missing cells are empty).
  void AddRow(std::vector<std::string> Cells);
  // Header line, a rule of dashes, then the rows; every line ends in '\n'.
  std::string Render() const;

 private:
  struct TColumn {
    std::string Header;
    TAlign Align;
  };
  std::vector<TColumn> FColumns;
  std::vector<std::vector<std::string>> FRows;
};
