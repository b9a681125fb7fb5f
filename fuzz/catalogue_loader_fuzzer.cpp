// Loads a catalogue from arbitrary bytes. The first input byte chooses the
// file version written in front of the rest (1.0, 1.1, 1.2, 1.4, or none:
// the rest is the whole file), so that every loader is reached.
//
// Beyond "no crash, no hang, no huge allocation" the harness checks what a
// caller relies on: a refused load names its error, a damaged one its reason,
// a read that failed is reported as damage (a file of an unknown version
// is an empty catalogue instead), and every catalogue that loads
// saves to a file that loads back undamaged, with the same entries, and saves
// again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalogue/model/turbine_database.h"
#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"

namespace {

constexpr double kVersions[] = {TTurbineDatabase::kVersion10, TTurbineDatabase::kVersion11,
                                TTurbineDatabase::kVersion12, TTurbineDatabase::kFileVersion};
constexpr size_t kVersionChoices = sizeof kVersions / sizeof kVersions[0] + 1;  // + raw

std::vector<uint8_t> Save(const TTurbineDatabase& Db) {
  TMemoryStream stream;
  TBinaryStreamer streamer(&stream);
  Db.SaveToStream(streamer, stream);
  streamer.WriteEndMarker();
  if (streamer.ErrorEncountered()) __builtin_trap();
  return stream.Bytes();
}

bool Load(TTurbineDatabase& Db, TMemoryStream& Stream) {
  TBinaryStreamer streamer(&Stream);
  const bool result = Db.LoadFromStream(streamer, Stream);
  // A read that failed must show as damage (or a refusal), but for a file
  // of a version this program does not know: that is an empty catalogue,
  // whatever follows its version.
  const bool known = TTurbineDatabase::IsKnownVersion(Db.FileVersion());
  if (result && !Db.Damaged() && streamer.ErrorEncountered() && known) __builtin_trap();
  if (result && !known && Db.Count() != 0) __builtin_trap();
  streamer.ReadEndMarker();
  if (Stream.Position() > Stream.Size()) __builtin_trap();
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const size_t choice = Data[0] % kVersionChoices;
  TMemoryStream stream;
  if (choice < kVersionChoices - 1) stream.Write(&kVersions[choice], sizeof(double));
  stream.Write(Data + 1, static_cast<int32_t>(Size - 1));
  stream.SetPosition(0);

  TTurbineDatabase db;
  if (!Load(db, stream)) {
    if (db.LoadError().empty()) __builtin_trap();
    return 0;
  }
  if (db.Damaged() && db.DamageMessage().empty()) __builtin_trap();

  const std::vector<uint8_t> saved = Save(db);
  TMemoryStream reread(saved);
  TTurbineDatabase again;
  if (!Load(again, reread) || again.Damaged() || again.Count() != db.Count() ||
      again.DBName() != db.DBName() || reread.Position() != reread.Size())
    __builtin_trap();
  if (Save(again) != saved) __builtin_trap();
  return 0;
}
