#include "catalogue/cli/catalogue_loader.h"

#include <exception>

#include "catalogue/cli/command_line.h"
#include "catalogue/cli/json_writer.h"

std::string MessageNamingFile(const std::string& File, const std::string& What) {
  if (What.find(File) != std::string::npos) return What;
  return File + ": " + What;
}

TLoadedCatalogue LoadCatalogueFile(const std::string& File, std::ostream& Err) {
  TLoadedCatalogue result;
  auto db = std::make_unique<TTurbineDatabase>();
  bool loaded = false;
  try {
    loaded = db->LoadFromFile(File);
  } catch (const std::exception& e) {
    Err << "velmora-cli: " << MessageNamingFile(File, e.what()) << '\n';
    result.Status = kExitCannotRead;
    return result;
  }
  if (!loaded) {
    Err << "velmora-cli: " << File << ": "
        << (db->LoadError().empty() ? std::string("the file cannot be read") : db->LoadError())
        << '\n';
    result.Status = kExitCannotRead;
    return result;
  }
  const double version = db->FileVersion();
  const bool known = TTurbineDatabase::IsKnownVersion(version);
  if (db->Damaged()) {
    Err << "velmora-cli: warning: " << File << " is damaged (" << db->DamageMessage()
        << "); the output holds only the " << db->Count()
        << (db->Count() == 1 ? " entry" : " entries") << " read before the damage\n";
    result.Status = kExitDamaged;
  } else if (!known) {
    Err << "velmora-cli: warning: " << File << " has the unknown file version "
        << JsonNumber(version) << "; no entries were read\n";
    result.Status = kExitDamaged;
  }
  result.Db = std::move(db);
  return result;
}
