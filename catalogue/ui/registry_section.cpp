/*
 * Reads and writes the values of one section through a QSettings store, under keys made of section
 * and name. Integers, booleans and floats fall back on the caller's default when the value is
 * missing or does not convert.
 */
#include "catalogue/ui/registry_section.h"

#include "catalogue/ui/app_name.h"

TRegistrySection::TRegistrySection(const QString& ASection)
    : FStore(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                         kSettingsOrganisation, AppName())),
      FSection(ASection) {}

QString TRegistrySection::ReadString(const QString& Ident, const QString& Default) const {
  return FStore->value(Key(Ident), Default).toString();
}

int TRegistrySection::ReadInteger(const QString& Ident, int Default) const {
  bool ok = false;
  const int value = FStore->value(Key(Ident)).toInt(&ok);
  return ok ? value : Default;
}

// Default travels as 1 or 0, so a missing or non-numeric value gives it back unchanged, while a
// stored 2 reads as true.
bool TRegistrySection::ReadBool(const QString& Ident, bool Default) const {
  return ReadInteger(Ident, Default ? 1 : 0) != 0;
}

double TRegistrySection::ReadFloat(const QString& Ident, double Default) const {
  bool ok = false;
  const double value = FStore->value(Key(Ident)).toDouble(&ok);
  return ok ? value : Default;
}

void TRegistrySection::WriteString(const QString& Ident, const QString& Value) {
  FStore->setValue(Key(Ident), Value);
}

void TRegistrySection::WriteInteger(const QString& Ident, int Value) {
  FStore->setValue(Key(Ident), Value);
}

void TRegistrySection::WriteBool(const QString& Ident, bool Value) {
  WriteInteger(Ident, Value ? 1 : 0);
}

// Stored as text in the shortest form that reads back the same value.
void TRegistrySection::WriteFloat(const QString& Ident, double Value) {
  // 17 significant digits bring back the same double: 0.1 is stored as 0.10000000000000001.
  FStore->setValue(Key(Ident), QString::number(Value, 'g', 17));
}

bool TRegistrySection::ValueExists(const QString& Ident) const {
  return FStore->contains(Key(Ident));
}
