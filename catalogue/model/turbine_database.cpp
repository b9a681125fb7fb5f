#include "catalogue/model/turbine_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "catalogue/model/catalogue_file_stream.h"
#include "catalogue/model/turbine_measurement_information_version12.h"
#include "catalogue/model/turbine_product_information_version11.h"
#include "catalogue/model/turbine_product_information_version12.h"
#include "lib/buffered_stream.h"
#include "lib/file_stream.h"
#include "lib/memory_stream.h"
#include "lib/stream_errors.h"
#include "lib/text.h"

namespace {

constexpr int32_t kTagMask = 0xFF;  // only the low byte of a kind tag counts
// Smallest possible entry records, bytes: a tagged record holds at least its
// tag and three empty strings, an old one at least its three empty strings.
constexpr int64_t kMinTaggedRecordBytes = 16;
constexpr int64_t kMinOldRecordBytes = 12;

constexpr char kCountTooLarge[] = "Entry count %d exceeds the data left in the file.";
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
    const std::string where = Format("Entry %d", number);
    for (const std::u16string* text : {&entry->Name(), &entry->Manufacturer(), &entry->WTTYpe()})
      if (tooLong(*text)) return describe(where, *text);
    for (const std::u16string& line : entry->Notes())
      if (tooLong(line)) return describe(where + " (notes)", line);
  }
  return {};
}

std::string SystemReason(int Error) {
  return std::strerror(Error);
}

// The directory part of a path with its trailing "/", or "" for a bare name.
std::string DirectoryOf(const std::string& Path) {
  const size_t slash = Path.rfind('/');
  return slash == std::string::npos ? std::string() : Path.substr(0, slash + 1);
}

// Writes every byte to Fd; false with errno set on failure.
bool WriteAll(int Fd, const uint8_t* Data, size_t Count) {
  while (Count > 0) {
    const ssize_t n = ::write(Fd, Data, Count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    Data += n;
    Count -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

TTurbineDatabase::TTurbineDatabase() = default;

TTurbineDatabase::~TTurbineDatabase() = default;

bool TTurbineDatabase::SameVersion(double A, double B) {
  return std::fabs(A - B) <= kVersionTolerance;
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
  // catalogue at once instead of growing block by block (which copies and
  // touches the memory several times over); it is cut back to what was
  // written at the end.
  auto* memory =
      typeid(FStream) == typeid(TMemoryStream) ? static_cast<TMemoryStream*>(&FStream) : nullptr;
  const int64_t start = FStream.Position();
  if (memory != nullptr && start == memory->Size()) {
    // The slack leaves room for what callers write behind the catalogue
    // (the end marker) without growing again.
    constexpr int64_t kSlack = 64;
    memory->SetSize(start + StreamSize(FS.ANSI()) + kSlack);
    memory->SetPosition(start);
  } else {
    memory = nullptr;
  }

  FS.SetStreamDouble(kFileVersion);
  FS.SetStreamString(FDBName);
  FS.SetStreamInteger(FItems.Count());
  for (const auto& entry : FItems) entry->SaveToStream(FS, FStream);

  if (memory != nullptr) memory->SetSize(memory->Position());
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

  // 1.-3. Version, name (single-byte strings throughout a 1.0 file), count.
  FFileVersion = FS.StreamDouble();
  const bool old = SameVersion(FFileVersion, kVersion10) || SameVersion(FFileVersion, kVersion11);
  const bool version12 = SameVersion(FFileVersion, kVersion12);
  const bool current = SameVersion(FFileVersion, kFileVersion);
  if (SameVersion(FFileVersion, kVersion10)) FS.SetANSI(true);
  FDBName = FS.StreamString();
  const int32_t count = FS.StreamInteger();
  if (FS.ErrorEncountered()) {
    MarkDamaged(FS.ErrorMessage());
    return true;
  }
  if (!old && !version12 && !current) return true;  // a version this program does not know

  // A count the rest of the stream cannot hold is damage; the entries that
  // are there are still read until the data run out.
  const int64_t left = FStream.Size() - FStream.Position();
  if (count > 0 && count > left / (old ? kMinOldRecordBytes : kMinTaggedRecordBytes))
    MarkDamaged(Format(kCountTooLarge, count));

  // 4.-6. The entries; reading stops at the first fault, keeping the entries
  // read completely before it.
  for (int32_t i = 0; i < count; ++i) {
    std::unique_ptr<TTurbineInfo> entry;
    if (old) {
      entry = std::make_unique<TTurbineProductInformationVersion11>(kOctaveBandCount, 0);
    } else {
      const int32_t tag = FS.StreamInteger();
      if (FS.ErrorEncountered()) {
        MarkDamaged(FS.ErrorMessage());
        break;
      }
      entry = CreateEntryForTag(tag, version12);
    }
    if (!entry->LoadFromStream(FS, FStream)) {
      if (entry->LoadStatus() == lsRefused) {
        FLoadError = entry->LoadError();
        return false;
      }
      MarkDamaged(FS.ErrorEncountered() ? FS.ErrorMessage() : entry->LoadError());
      break;
    }
    Add(std::move(entry));
  }
  return true;
}

bool TTurbineDatabase::LoadFromFile(const std::string& FName) {
  // Read block by block: the file's image is never held beside the entries
  // made from it.
  TCatalogueFileStream file(FName);
  TBufferedStream buffered(&file, false);
  TBinaryStreamer streamer(&buffered);
  const bool result = LoadFromStream(streamer, buffered);
  streamer.ReadEndMarker();  // as older versions of the program, the marker is not required
  return result;
}

void TTurbineDatabase::SaveToFile(const std::string& FName) {
  // 1. The whole file in memory first: nothing on disk changes until the
  // content is complete, and nothing is written that could not be read back.
  if (const std::string reason = TextTooLong(FDBName, FItems); !reason.empty())
    throw EWriteError(Format(kSaveFailed, FName.c_str(), reason.c_str()));
  TMemoryStream memory;
  {
    TBinaryStreamer streamer(&memory);
    SaveToStream(streamer, memory);
    streamer.WriteEndMarker();
    if (streamer.ErrorEncountered())
      throw EWriteError(Format(kSaveFailed, FName.c_str(), streamer.ErrorMessage().c_str()));
  }

  // 2. Write it beside the target (a symbolic link is followed, so that the
  // file it names is replaced, not the link), push it to the disk and rename
  // it over the target in one step.
  std::string target = FName;
  struct stat linkInfo {};
  if (::lstat(FName.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
    if (char* resolved = ::realpath(FName.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  std::string tempName = target + ".XXXXXX";
  std::vector<char> pattern(tempName.begin(), tempName.end());
  pattern.push_back('\0');
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw EFCreateError(Format(kSaveFailed, FName.c_str(), SystemReason(errno).c_str()));
  tempName = pattern.data();

  auto fail = [&](int Error) {
    ::close(fd);
    ::unlink(tempName.c_str());
    throw EWriteError(Format(kSaveFailed, FName.c_str(), SystemReason(Error).c_str()));
  };
  // The new file keeps the permissions (and, where allowed, the owner) of
  // the old one; a new catalogue gets the usual permissions of a new file.
  struct stat old {};
  mode_t mode = 0;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Only the super-user may give a file away; the caller's own file keeps
      // its owner anyway.
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) fail(errno);
  if (!WriteAll(fd, memory.Memory(), memory.Bytes().size())) fail(errno);
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(tempName.c_str());
    throw EWriteError(Format(kSaveFailed, FName.c_str(), SystemReason(error).c_str()));
  }
  if (::rename(tempName.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(tempName.c_str());
    throw EWriteError(Format(kSaveFailed, FName.c_str(), SystemReason(error).c_str()));
  }
  // Make the rename itself durable.
  const std::string directory = DirectoryOf(target);
  const int dirFd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}
