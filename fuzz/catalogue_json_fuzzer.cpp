// Reads the catalogue's JSON form (velmora-cli build) from arbitrary bytes.
// Beyond "no crash, no hang, no huge allocation": a refusal names what is
// wrong, and a catalogue that is read saves to a file that loads back
// undamaged with the same entries.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "catalogue/cli/catalogue_json.h"
#include "catalogue/model/turbine_database.h"
#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QByteArray json(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  std::vector<std::string> warnings;
  std::unique_ptr<TTurbineDatabase> db;
  try {
    db = CatalogueFromJson(json, warnings);
  } catch (const EJsonFieldError& e) {
    if (e.what()[0] == '\0') __builtin_trap();
    return 0;
  }
  TMemoryStream saved;
  db->SaveToMemory(saved, "fuzz.wt");
  saved.SetPosition(0);
  TBinaryStreamer streamer(&saved);
  TTurbineDatabase again;
  if (!again.LoadFromStream(streamer, saved) || again.Damaged() || again.Count() != db->Count() ||
      again.DBName() != db->DBName())
    __builtin_trap();
  return 0;
}
