#pragma once

#include <QFile>
#include <QString>
#include <functional>
#include <memory>

#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"

class TTurbineDatabase;

// A catalogue file written a few entries at a time, so that a large
// catalogue never holds the event loop up for long: each Step serializes
// entries for about the time it is given (at most 4 MiB) into a small
// buffer and appends that to a temporary file beside the target, the disk
// starting on it at once. Once the end marker is written, a thread of its
// own waits for the file to reach the disk and renames it over the target
// in one step; the steps meanwhile only ask whether that is done. The bytes
// are those SaveToFile writes. Nothing of the model is copied; the
// catalogue must not change between the steps (the owner drops the write,
// by destroying it, at every change). A write dropped before its rename
// never renames: its temporary file goes, the target stays as it was.
class TSlicedCatalogueWrite {
 public:
  // How the thread pushes the finished file (open descriptor Fd) to the
  // disk; true when it is there. fsync unless given; a test gives one that
  // holds the thread back, to drop the write while it waits.
  using TPushToDisk = std::function<bool(int Fd)>;

  // Writes the header. Raises EWriteError for a catalogue SaveToFile would
  // refuse, and when the temporary file cannot be made.
  TSlicedCatalogueWrite(const TTurbineDatabase& Catalogue, const QString& Target,
                        TPushToDisk PushToDisk = {});
  ~TSlicedCatalogueWrite();
  TSlicedCatalogueWrite(const TSlicedCatalogueWrite&) = delete;
  TSlicedCatalogueWrite& operator=(const TSlicedCatalogueWrite&) = delete;

  // Writes entries until about SliceMs (ms) have passed, at least one, or
  // looks whether the file has reached the disk; true once the file is
  // complete and has replaced the target. Raises EWriteError when writing
  // fails (the temporary file goes then).
  bool Step(int SliceMs);
  // Every byte is written; the file is on its way to the disk.
  bool WaitingForDisk() const { return FWritten && !FDone; }
  int EntriesWritten() const { return FNext; }

  // What the thread of the last step and the write share.
  struct TFinish;

 private:
  void Flush();
  [[noreturn]] void Fail(const QString& What);

  const TTurbineDatabase& FCatalogue;
  QString FTarget;
  TPushToDisk FPushToDisk;
  QFile FFile;                      // the temporary file
  TMemoryStream FChunk;             // what a step serialized, before it is appended
  TBinaryStreamer FStreamer;        // over FChunk
  int FNext = 0;                    // the next entry to write
  bool FWritten = false;            // every entry and the end marker are in the file
  bool FDone = false;
  std::shared_ptr<TFinish> FFinish;  // once FWritten
};
