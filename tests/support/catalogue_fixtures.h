#pragma once

// Small catalogue files and lock files for the tests of the file life-cycle
// (session, recovery, quit): written, and read back as their entry names.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_product_information.h"
#include "common/qt_text/qt_text.h"
#include "lib/lock_file.h"

// A catalogue of the products "P", "Q" and "R" written to Path.
inline QString WriteCatalogue(const QString& Path) {
  TTurbineDatabase db;
  for (const char16_t* name : {u"P", u"Q", u"R"}) {
    auto entry = std::make_unique<TTurbineProductInformation>(9, 1);
    entry->SetName(name);
    db.Add(std::move(entry));
  }
  db.SaveToFile(ToFileName(Path));
  return Path;
}

inline QStringList NamesOf(const TTurbineDatabase& Db) {
  QStringList names;
  for (const auto& entry : Db) names << ToQString(entry->Name());
  return names;
}

inline QStringList NamesIn(const QString& File) {
  TTurbineDatabase db;
  db.LoadFromFile(ToFileName(File));
  return NamesOf(db);
}

// The lock file's text naming Owner, as another Velmora writes it.
inline QByteArray LockText(const TLockOwner& Owner) {
  std::string text =
      "host=" + Owner.Host + "\nuser=" + Owner.User + "\npid=" + std::to_string(Owner.Pid) + "\n";
  if (Owner.StartTicks != 0) text += "started=" + std::to_string(Owner.StartTicks) + "\n";
  if (!Owner.Boot.empty()) text += "boot=" + Owner.Boot + "\n";
  return QByteArray::fromStdString(text);
}
