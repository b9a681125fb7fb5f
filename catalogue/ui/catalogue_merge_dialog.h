#pragma once

// "从其他目录导入项目...": entries of another catalogue file copied into the
// open one. The other file is read as Open reads a catalogue; the user ticks
// entries in a list that marks those whose name and type the open catalogue
// already has; the ticked ones go in as one undoable command.
//
//   TOtherCatalogue other = ReadOtherCatalogue(file);
//   TCatalogueMergeDialog dialog(*other.Catalogue, *document.Catalogue(), parent);
//   if (dialog.exec() == QDialog::Accepted)
//     MergeEntries(document, *other.Catalogue, dialog.CheckedRows());

#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QTableWidget;
class TCatalogueDocument;
class TTurbineDatabase;

// The other catalogue as read: Catalogue null when nothing could be read;
// Problem the message to show (empty when it was read completely).
struct TOtherCatalogue {
  std::unique_ptr<TTurbineDatabase> Catalogue;
  QString Problem;
};
TOtherCatalogue ReadOtherCatalogue(const QString& File);

class TCatalogueMergeDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kExistsColumn = 5;

  // Lists the entries of Other, those whose name and type Open has marked.
  TCatalogueMergeDialog(const TTurbineDatabase& Other, const TTurbineDatabase& Open,
                        QWidget* Parent);
  // The ticked rows (the indices in Other), in catalogue order.
  std::vector<int> CheckedRows() const;
  QTableWidget* List() const { return FList; }

 private:
  QTableWidget* FList = nullptr;
};

// Copies the entries at Rows of Other to the end of Document's catalogue as
// one undoable command; no rows: nothing.
void MergeEntries(TCatalogueDocument& Document, const TTurbineDatabase& Other,
                  const std::vector<int>& Rows);

// The whole of "从其他目录导入项目..." for the window: asks for the file, tells
// Tell what went wrong reading it, asks through Ask whether to import what a
// damaged file gave, lets the user tick entries and merges them.
using TMergeTell = std::function<void(QMessageBox::Icon, const QString& Text)>;
using TMergeAsk = std::function<QMessageBox::StandardButton(const QString& Question,
                                                            QMessageBox::StandardButtons)>;
void MergeOtherCatalogue(QWidget* Parent, TCatalogueDocument& Document, const QString& Directory,
                         const TMergeTell& Tell, const TMergeAsk& Ask);
