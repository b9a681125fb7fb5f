#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "catalogue/model/product_table_reader.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

// A product entry from a manufacturer's table file: the entry, or (Entry
// empty) the message that names the first problem, nothing half-read.
struct TTableImport {
  std::unique_ptr<TTurbineProductInformation> Entry;
  QString Error;
};

// Reads File (a regular file of at most kMaxTableFileBytes, in an encoding
// DecodeTableText knows) as a table of ReadProductTable with Options.
TTableImport ImportProductTable(const QString& File, const TProductTableOptions& Options);

// The choices of "从表格导入...": the entry's name (the file's base name at
// first), its bands, its hub height and at which height the table's wind
// speeds are.
class TTableImportDialog : public QDialog {
  Q_OBJECT

 public:
  TTableImportDialog(const QString& File, QWidget* Parent);
  TProductTableOptions Options() const;

 private:
  QLineEdit* FName = nullptr;
  QComboBox* FBands = nullptr;
  QDoubleSpinBox* FHubHeight = nullptr;
  QComboBox* FSpeeds = nullptr;
};
