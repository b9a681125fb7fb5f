#include "catalogue/document/sliced_catalogue_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "catalogue/model/turbine_database.h"
#include "lib/stream_errors.h"

namespace {

constexpr int64_t kMaxChunkBytes = 4 << 20;  // serialized bytes appended at once

// Beside the target, recognisably an unfinished copy of it, and of this
// write alone (a dropped write's file may still be on its way to the disk).
QString TemporaryName(const QString& Target) {
  static std::atomic<int> writes{0};
  const QFileInfo target(Target);
  return target.dir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".part-") +
                               QString::number(++writes));
}

}  // namespace

// Lock is held only around the rename, so that a write dropped meanwhile
// waits for a rename under way (and a Remove after it removes the copy it
// made) while the event loop's looks never wait.
struct TSlicedCatalogueWrite::TFinish {
  std::mutex Lock;
  bool Dropped = false;                // under Lock: the write went first, no rename
  std::string Error;                   // why it failed; set before Finished
  std::atomic<bool> Finished = false;  // renamed, or failed
};

TSlicedCatalogueWrite::TSlicedCatalogueWrite(const TTurbineDatabase& Catalogue,
                                             const QString& Target, TPushToDisk PushToDisk)
    : FCatalogue(Catalogue),
      FTarget(Target),
      FPushToDisk(PushToDisk ? std::move(PushToDisk)
                             : TPushToDisk([](int Fd) { return ::fsync(Fd) == 0; })),
      FFile(TemporaryName(Target)),
      FStreamer(&FChunk) {
  const std::string name = QFile::encodeName(Target).toStdString();
  if (const std::string refusal = Catalogue.SaveRefusal(name); !refusal.empty())
    throw EWriteError(refusal);
  if (!FFile.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    throw EWriteError("cannot create " + QFile::encodeName(FFile.fileName()).toStdString() + ": " +
                      FFile.errorString().toStdString());
  FCatalogue.SaveHeaderToStream(FStreamer);
}

TSlicedCatalogueWrite::~TSlicedCatalogueWrite() {
  if (FDone) return;
  if (FFinish) {
    // The thread removes the file unless it has renamed it already.
    const std::lock_guard<std::mutex> lock(FFinish->Lock);
    FFinish->Dropped = true;
    return;
  }
  FFile.close();
  FFile.remove();
}

void TSlicedCatalogueWrite::Fail(const QString& What) {
  const std::string message = QFile::encodeName(FFile.fileName()).toStdString() + ": " +
                              What.toStdString();
  FFile.close();
  FFile.remove();
  FDone = true;  // nothing left to remove
  throw EWriteError(message);
}

void TSlicedCatalogueWrite::Flush() {
  if (FStreamer.ErrorEncountered()) Fail(QString::fromStdString(FStreamer.ErrorMessage()));
  const std::vector<uint8_t>& bytes = FChunk.Bytes();
  if (bytes.empty()) return;
  const qint64 at = FFile.pos();
  if (FFile.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !FFile.flush())
    Fail(FFile.errorString());
  // The disk starts on these bytes now, without waiting for them, so that
  // the push to the disk at the end has little left to wait for.
  ::sync_file_range(FFile.handle(), at, static_cast<off64_t>(bytes.size()),
                    SYNC_FILE_RANGE_WRITE);
  FChunk.Clear();
}

bool TSlicedCatalogueWrite::Step(int SliceMs) {
  if (FDone) return true;
  if (FFinish) {
    if (!FFinish->Finished.load(std::memory_order_acquire)) return false;
    FDone = true;
    if (!FFinish->Error.empty()) throw EWriteError(FFinish->Error);
    return true;
  }
  QElapsedTimer slice;
  slice.start();
  const int count = FCatalogue.Count();
  // A slice ends with its time or with a chunk whose write would take long.
  do {
    if (FNext < count) FCatalogue.SaveEntryToStream(FNext++, FStreamer, FChunk);
  } while (FNext < count && slice.elapsed() < SliceMs && FChunk.Size() < kMaxChunkBytes);
  if (FNext == count) FStreamer.WriteEndMarker();
  Flush();
  if (FNext < count) return false;
  FWritten = true;
  FFile.close();
  // On the disk before it takes the target's name, and the name on the disk
  // with it (a crash leaves the old copy or the new one, whole): waited for
  // on a thread of its own, which touches nothing but the two files.
  FFinish = std::make_shared<TFinish>();
  std::thread([finish = FFinish, push = FPushToDisk, file = QFile::encodeName(FFile.fileName()).toStdString(),
               target = QFile::encodeName(FTarget).toStdString(),
               directory = QFile::encodeName(QFileInfo(FTarget).absolutePath()).toStdString()] {
    std::string error;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !push(fd)) error = file + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    bool renamed = false;
    {
      const std::lock_guard<std::mutex> lock(finish->Lock);
      if (!finish->Dropped && error.empty()) {
        renamed = std::rename(file.c_str(), target.c_str()) == 0;
        if (!renamed) error = target + ": " + std::strerror(errno);
      }
    }
    if (!renamed) {
      ::unlink(file.c_str());
    } else if (const int dir = ::open(directory.c_str(), O_RDONLY | O_CLOEXEC); dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    finish->Error = error;
    finish->Finished.store(true, std::memory_order_release);
  }).detach();
  return false;
}
