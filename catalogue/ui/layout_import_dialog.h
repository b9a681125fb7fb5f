#pragma once

#include <QDialog>
#include <QString>
#include <map>
#include <vector>

#include "catalogue/gis/point_import.h"

class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class TLayoutDocument;

// Turbines or receivers from a GIS file into a layout document: the user
// picks the file, its layer, what to import, the source field (or the
// point's Z, or a fixed value) of each member and, for a file without one,
// the source coordinate system. The dialog shows how many points the
// mapping gives or why it is refused; OK adds them all as one undoable
// command. The reading and mapping are catalogue/gis's ImportPoints, the
// same as velmora-cli layout-import uses.
class TLayoutImportDialog : public QDialog {
  Q_OBJECT

 public:
  TLayoutImportDialog(TLayoutDocument& Document, QWidget* Parent = nullptr);

  // The programmatic form of the controls (tests, and the controls' own
  // handlers). An empty Field leaves the member out; kImportPointZ is the
  // point's Z for the elevation. SetField is false when the layer does not
  // offer Field for Member.
  void SetFile(const QString& File);
  void SetLayer(const QString& Layer);
  void SetKind(TImportKind Kind);
  bool SetField(const QString& Member, const QString& Field);
  // A value for every point, used where no field is chosen for Member.
  void SetFixedValue(const QString& Member, const QString& Value);
  void SetSourceCrs(const QString& Crs);
  void SetXYFields(const QString& XField, const QString& YField);

  // The points the present choices give (0 while refused) and the reason of
  // a refusal (empty when none).
  int PointCount() const;
  QString ErrorText() const;

  // Adds the points to the document when the mapping is accepted.
  void accept() override;

 private:
  void BrowseClick();
  void ReadLayers();
  void BuildMemberRows();
  void Update();
  TPointImport Import() const;

  TLayoutDocument& FDocument;
  QLineEdit* FFile = nullptr;
  QComboBox* FLayer = nullptr;
  QComboBox* FKind = nullptr;
  QLineEdit* FSourceCrs = nullptr;
  QComboBox* FXField = nullptr;
  QComboBox* FYField = nullptr;
  QFormLayout* FMembers = nullptr;
  QLabel* FCount = nullptr;
  QLabel* FError = nullptr;
  QDialogButtonBox* FButtons = nullptr;
  std::vector<TPointSourceLayer> FLayers;
  // Member -> its field choice and its fixed value.
  std::map<QString, QComboBox*> FFieldBoxes;
  std::map<QString, QLineEdit*> FFixedEdits;
  TImportedPoints FPoints;
  QString FErrorText;
  bool FBuilding = false;  // no Update while rows and lists are rebuilt
};
