#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// One section (sub-key) of the program's per-user settings: the placement of
// a window lives in the section named after the window's class.
class TRegistrySection {
 public:
  explicit TRegistrySection(const QString& ASection);

  QString ReadString(const QString& Ident, const QString& Default) const;
  int ReadInteger(const QString& Ident, int Default) const;
  // Stored as an integer; true when it is not 0.
  bool ReadBool(const QString& Ident, bool Default) const;
  double ReadFloat(const QString& Ident, double Default) const;

  void WriteString(const QString& Ident, const QString& Value);
  void WriteInteger(const QString& Ident, int Value);
  void WriteBool(const QString& Ident, bool Value);
  void WriteFloat(const QString& Ident, double Value);

  bool ValueExists(const QString& Ident) const;
  const QString& Section() const { return FSection; }

 private:
  QString Key(const QString& Ident) const { return FSection + '/' + Ident; }

  std::unique_ptr<QSettings> FStore;  // the program key under the user's settings
  QString FSection;
};
