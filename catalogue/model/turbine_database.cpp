#include "catalogue/model/turbine_database.h"

#include <cmath>
#include <typeinfo>

#include "catalogue/model/catalogue_file_stream.h"
#include "catalogue/model/turbine_measurement_information_version12.h"
#include "catalogue/model/turbine_product_information_version11.h"
#include "catalogue/model/turbine_product_information_version12.h"
#include "lib/atomic_file.h"
#include "lib/buffered_stream.h"
#include "lib/memory_stream.h"
#include "lib/write_buffer.h"
#include "lib/stream_errors.h"
#include "lib/text.h"

namespace {

constexpr int32_t kTagMask = 0xFF;  // only the low byte of a kind tag counts
// Smallest possible entry records, bytes: a tagged record holds at least its
// tag and three empty strings, an old one at least its three empty strings.
constexpr int64_t kMinTaggedRecordBytes = 16;
constexpr int64_t kMinOldRecordBytes = 12;

constexpr char kRecordDamaged[] = "The record of entry %d cannot be read.";
constexpr char kCountTooLarge[] = "Entry count %d exceeds the data left in the file.";
// Room a save into memory leaves behind the catalogue for what is written
// after it (the end marker) without growing again, bytes.
constexpr int64_t kTrailerSlack = 64;
constexpr char kSaveFailed[] = "Cannot write the catalogue %s: %s";
constexpr char kTextTooLong[] =
    "%s holds a text of %zu characters; at most %d can be read back from the file.";

// The first text of the catalogue that a reader would refuse (longer than
// the streamer reads back), described for the user; empty when there is none.
// Saving such a text would write a file whose rest could not be read again.
std::string TextTooLong(const std::u16string& DBName, const TOwningList<TTurbineInfo>& Items) {
  const auto tooLong = [](const std::u16string& Text) {
    return Text.size() > static_cast<size_t>(TBinaryStreamer::kMaxStringLength);
  };
  const auto describe = [](const std::string& Where, const std::u16string& Text) {
    return Format(kTextTooLong, Where.c_str(), Text.size(), TBinaryStreamer::kMaxStringLength);
  };
  if (tooLong(DBName)) return describe("The catalogue name", DBName);
  int number = 0;
  for (const auto& entry : Items) {
    ++number;
    // The place is worded only for a text that is too long.
    const auto where = [number] { return Format("Entry %d", number); };
    for (const std::u16string* text : {&entry->Name(), &entry->Manufacturer(), &entry->WTTYpe()})
      if (tooLong(*text)) return describe(where(), *text);
    for (const std::u16string& line : entry->Notes())
      if (tooLong(line)) return describe(where() + " (notes)", line);
  }
  return {};
}

// Reads a record again to learn its first fault: the streamer keeps only
// the last one, and the reads behind a fault (at the end of a cut file,
// every one of them) fail as well. This stream passes reads through until
// the streamer watching it has an error pending, takes that message and
// from then on delivers nothing, so the record still fails to load.
class TFirstFaultProbe : public TStream {
 public:
  explicit TFirstFaultProbe(TStream& Source) : FSource(Source) {}
  void Watch(TBinaryStreamer& Streamer) { FStreamer = &Streamer; }

  int32_t Read(void* Buffer, int32_t Count) override {
    Capture();
    return FFirst.empty() ? FSource.Read(Buffer, Count) : 0;
  }
  int32_t Write(const void*, int32_t) override { return 0; }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return FSource.Seek(Offset, Origin); }
  int64_t Size() override { return FSource.Size(); }
  void SetSize(int64_t) override {}

  // The streamer's first message; empty when it reported none.
  std::string FirstMessage() {
    Capture();
    return FFirst;
  }

 private:
  void Capture() {
    if (FFirst.empty() && FStreamer != nullptr && FStreamer->ErrorEncountered())
      FFirst = FStreamer->ErrorMessage();
  }

  TStream& FSource;
  TBinaryStreamer* FStreamer = nullptr;
  std::string FFirst;
};

}  // namespace

TTurbineDatabase::TTurbineDatabase() = default;

TTurbineDatabase::~TTurbineDatabase() = default;

bool TTurbineDatabase::SameVersion(double A, double B) {
  return std::fabs(A - B) <= kVersionTolerance;
}

bool TTurbineDatabase::IsKnownVersion(double Version) {
  return SameVersion(Version, kVersion10) || SameVersion(Version, kVersion11) ||
         SameVersion(Version, kVersion12) || SameVersion(Version, kFileVersion);
}

void TTurbineDatabase::SetItems(int Index, std::unique_ptr<TTurbineInfo> Item) {
  FItems.Delete(Index);
  FItems.Insert(Index, std::move(Item));
}

int TTurbineDatabase::Add(std::unique_ptr<TTurbineInfo> Item) {
  return FItems.Add(std::move(Item));
}

void TTurbineDatabase::Delete(int Index) {
  FItems.Delete(Index);
}

int TTurbineDatabase::Remove(const TTurbineInfo* Item) {
  return FItems.Remove(Item);
}

void TTurbineDatabase::Insert(int Index, std::unique_ptr<TTurbineInfo> Item) {
  FItems.Insert(Index, std::move(Item));
}

std::unique_ptr<TTurbineInfo> TTurbineDatabase::CreateEntryForTag(int32_t Tag, bool Version12) {
  switch (Tag & kTagMask) {
    case TTurbineProductInformation::kTagOctave:
    case TTurbineProductInformation::kTagThirdOctave: {
      const int size = (Tag & kTagMask) == TTurbineProductInformation::kTagOctave
                           ? kOctaveBandCount
                           : kThirdOctaveBandCount;
      if (Version12) return std::make_unique<TTurbineProductInformationVersion12>(size, 0);
      return std::make_unique<TTurbineProductInformation>(size, 0);
    }
    case TTurbineMeasurementInformation::kTagOctave:
      if (Version12)
        return std::make_unique<TTurbineMeasurementInformationVersion12>(kOctaveBandCount);
      return std::make_unique<TTurbineMeasurementInformation>(kOctaveBandCount);
    default:
      if (Version12)
        return std::make_unique<TTurbineMeasurementInformationVersion12>(kThirdOctaveBandCount);
      return std::make_unique<TTurbineMeasurementInformation>(kThirdOctaveBandCount);
  }
}

void TTurbineDatabase::SaveToStream(TBinaryStreamer& FS, TStream& FStream) const {
  // A memory stream that grows at its end gets the room for the whole
  // catalogue at once instead of growing block by block (which copies the
  // memory several times over); the room is not touched before it is
  // written.
  if (typeid(FStream) == typeid(TMemoryStream)) {
    auto& memory = static_cast<TMemoryStream&>(FStream);
    if (memory.Position() == memory.Size())
      memory.Reserve(memory.Size() + StreamSize(FS.ANSI()) + kTrailerSlack);
  }
  SaveHeaderToStream(FS);
  for (const auto& entry : FItems) entry->SaveToStream(FS, FStream);
}

void TTurbineDatabase::SaveHeaderToStream(TBinaryStreamer& FS) const {
  FS.SetStreamDouble(kFileVersion);
  FS.SetStreamString(FDBName);
  FS.SetStreamInteger(FItems.Count());
}

void TTurbineDatabase::SaveEntryToStream(int Index, TBinaryStreamer& FS, TStream& FStream) const {
  FItems.Items(Index)->SaveToStream(FS, FStream);
}

std::string TTurbineDatabase::SaveRefusal(const std::string& FName) const {
  const std::string reason = TextTooLong(FDBName, FItems);
  return reason.empty() ? std::string() : Format(kSaveFailed, FName.c_str(), reason.c_str());
}

int64_t TTurbineDatabase::StreamSize(bool AnsiStrings) const {
  const auto name = static_cast<int64_t>(FDBName.size());
  int64_t size = 8 + (AnsiStrings ? 4 + name : (name == 0 ? 4 : 8 + 2 * name)) + 4;
  for (const auto& entry : FItems) size += entry->RecordSize(AnsiStrings);
  return size;
}

void TTurbineDatabase::MarkDamaged(std::string Message) {
  // The first fault is the one worth reporting.
  if (FDamaged) return;
  FDamaged = true;
  FDamageMessage = std::move(Message);
}

bool TTurbineDatabase::LoadFromStream(TBinaryStreamer& FS, TStream& FStream) {
  FDamaged = false;
  FDamageMessage.clear();
  FLoadError.clear();

  // 1.-3. Version, name (single-byte strings throughout a 1.0 file), count;
  // each is tested at once, so that the first fault is the one reported.
  FFileVersion = FS.StreamDouble();
  const bool versionRead = !FS.ErrorEncountered();
  const bool old = SameVersion(FFileVersion, kVersion10) || SameVersion(FFileVersion, kVersion11);
  const bool version12 = SameVersion(FFileVersion, kVersion12);
  if (SameVersion(FFileVersion, kVersion10)) FS.SetANSI(true);
  if (!FS.ErrorEncountered()) FDBName = FS.StreamString();
  const int32_t count = FS.ErrorEncountered() ? 0 : FS.StreamInteger();
  // A version this program does not know: an empty catalogue, not a damaged
  // one, also when what follows cannot be read as a name and a count (a file
  // that is no catalogue at all: a layout, a text). A file cut within its
  // version is damaged.
  if (versionRead && !IsKnownVersion(FFileVersion)) {
    if (FS.ErrorEncountered()) FDBName.clear();
    return true;
  }
  if (FS.ErrorEncountered()) {
    MarkDamaged(FS.ErrorMessage());
    return true;
  }

  // A count the rest of the stream cannot hold is damage; the entries that
  // are there are still read until the data run out.
  const int64_t left = FStream.Size() - FStream.Position();
  if (count > 0 && count > left / (old ? kMinOldRecordBytes : kMinTaggedRecordBytes))
    MarkDamaged(Format(kCountTooLarge, count));

  // The entry of one record read through FS from FStream; nullptr (FS's
  // error pending) when not even its tag could be read.
  const auto readEntry = [old, version12](TBinaryStreamer& Streamer, TStream& Stream) {
    std::unique_ptr<TTurbineInfo> entry;
    if (old) {
      entry = std::make_unique<TTurbineProductInformationVersion11>(kOctaveBandCount, 0);
    } else {
      const int32_t tag = Streamer.StreamInteger();
      if (Streamer.ErrorEncountered()) return entry;
      entry = CreateEntryForTag(tag, version12);
    }
    entry->LoadFromStream(Streamer, Stream);
    return entry;
  };

  // 4.-6. The entries; reading stops at the first fault, keeping the entries
  // read completely before it.
  for (int32_t i = 0; i < count; ++i) {
    const int64_t start = FStream.Position();
    std::unique_ptr<TTurbineInfo> entry = readEntry(FS, FStream);
    if (entry != nullptr && entry->LoadStatus() == lsOk) {
      Add(std::move(entry));
      continue;
    }
    if (entry != nullptr && entry->LoadStatus() == lsRefused) {
      FLoadError = entry->LoadError();
      return false;
    }
    // Damaged: the record is read once more to name its first fault.
    FS.ErrorMessage();
    FStream.SetPosition(start);
    TFirstFaultProbe probe(FStream);
    TBinaryStreamer again(&probe);
    again.SetANSI(FS.ANSI());
    probe.Watch(again);
    const std::unique_ptr<TTurbineInfo> reread = readEntry(again, probe);
    const std::string first = probe.FirstMessage();
    std::string message = !first.empty() || reread == nullptr ? first : reread->LoadError();
    MarkDamaged(message.empty() ? Format(kRecordDamaged, i + 1) : std::move(message));
    break;
  }
  return true;
}

bool TTurbineDatabase::LoadFromFile(const std::string& FName) {
  // Read block by block: the file's image is never held beside the entries
  // made from it.
  TCatalogueFileStream file(FName);
  return LoadFromFile(file);
}

bool TTurbineDatabase::LoadFromFile(TCatalogueFileStream& File) {
  TBufferedStream buffered(&File, false);
  TBinaryStreamer streamer(&buffered);
  const bool result = LoadFromStream(streamer, buffered);
  streamer.ReadEndMarker();  // as older versions of the program, the marker is not required
  return result;
}

void TTurbineDatabase::SaveToMemory(TMemoryStream& Memory, const std::string& FName) const {
  // Room for the whole file at once; the values go through a write buffer
  // (inline) and reach the memory stream a block at a time, large arrays
  // (the points' records) straight without a copy through the block.
  if (Memory.Position() == Memory.Size())
    Memory.Reserve(Memory.Size() + StreamSize(false) + kTrailerSlack);
  TWriteBuffer buffer(Memory, true);
  SaveThrough(buffer, FName);
}

void TTurbineDatabase::SaveThrough(TWriteBuffer& Buffer, const std::string& FName) const {
  // Nothing is written that could not be read back.
  if (const std::string refusal = SaveRefusal(FName); !refusal.empty()) throw EWriteError(refusal);
  TBinaryStreamer streamer(&Buffer);
  SaveToStream(streamer, Buffer);
  streamer.WriteEndMarker();
  if (streamer.ErrorEncountered())
    throw EWriteError(Format(kSaveFailed, FName.c_str(), streamer.ErrorMessage().c_str()));
  Buffer.Flush();
}

void TTurbineDatabase::SaveToFile(const std::string& FName) const {
  // Written in one pass straight into the temporary file of the replace
  // routine, which replaces the file in one step once the content is
  // complete and on the disk (a symbolic link is followed, so that the file
  // it names is replaced, not the link). Only a block of the file is in
  // memory at a time.
  ReplaceFile(FName, [&](TStream& Out) {
    TWriteBuffer buffer(Out);
    SaveThrough(buffer, FName);
  });
}
