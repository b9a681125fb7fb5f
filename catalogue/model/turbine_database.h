#pragma once

#include <memory>
#include <string>

#include "catalogue/model/owning_list.h"
#include "catalogue/model/turbine_info.h"
#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "lib/stream.h"

// The catalogue: the ordered entries shown by the main window and a name.
// Owns its entries (removing or replacing one frees it) and reads and writes
// the catalogue file "*.wt":
//
//   Double version (1.4 written; 1.0, 1.1, 1.2 and 1.4 read), String DBName
//   (single-byte in 1.0 files), Integer entry count N, N entry records (an
//   Integer kind tag and the entry's fields in 1.2 and 1.4; product entries
//   of the 1.0/1.1 layout without a tag), end marker (12 bytes; 2 in 1.0).
//
// A load that cannot read a file completely (stream cut short, a count
// larger than the bytes left, an unreadable picture) keeps the entries read
// completely so far, drops the incomplete one, stops, still reports success
// and sets Damaged with the reason in DamageMessage, so that the caller can
// warn and name the file. A version 1.0/1.1 entry that breaks its own rules
// makes the load return false with LoadError "当打开要求的文档时出现错误".
class TCatalogueFileStream;

class TTurbineDatabase {
 public:
  static constexpr double kFileVersion = 1.4;  // written
  static constexpr double kVersion10 = 1.0;
  static constexpr double kVersion11 = 1.1;
  static constexpr double kVersion12 = 1.2;
  static constexpr double kVersionTolerance = 1e-10;

  // Empty catalogue, empty DBName.
  TTurbineDatabase();
  ~TTurbineDatabase();
  TTurbineDatabase(const TTurbineDatabase&) = delete;
  TTurbineDatabase& operator=(const TTurbineDatabase&) = delete;

  const std::u16string& DBName() const { return FDBName; }
  void SetDBName(const std::u16string& Value) { FDBName = Value; }

  int Count() const { return FItems.Count(); }
  TTurbineInfo* GetItems(int Index) const { return FItems.Items(Index); }
  // Replaces (and frees) the entry at Index.
  void SetItems(int Index, std::unique_ptr<TTurbineInfo> Item);
  // Appends; returns the index.
  int Add(std::unique_ptr<TTurbineInfo> Item);
  // Removes and frees the entry at Index.
  void Delete(int Index);
  // Frees Item when it is in the catalogue; returns the index found or -1.
  int Remove(const TTurbineInfo* Item);
  int indexOf(const TTurbineInfo* Item) const { return FItems.IndexOf(Item); }
  // Inserts before Index.
  void Insert(int Index, std::unique_ptr<TTurbineInfo> Item);
  // Removes the entry at Index and hands it over.
  std::unique_ptr<TTurbineInfo> Extract(int Index) { return FItems.Extract(Index); }

  TOwningList<TTurbineInfo>::const_iterator begin() const { return FItems.begin(); }
  TOwningList<TTurbineInfo>::const_iterator end() const { return FItems.end(); }

  // Writes version, name, count and every entry (no end marker).
  void SaveToStream(TBinaryStreamer& FS, TStream& FStream) const;
  // The pieces of SaveToStream, for a writer that writes a few entries at a
  // time (the recovery copy): the header (version, name, count), then each
  // entry in turn; together the same bytes.
  void SaveHeaderToStream(TBinaryStreamer& FS) const;
  void SaveEntryToStream(int Index, TBinaryStreamer& FS, TStream& FStream) const;
  // Why SaveToFile would refuse to write FName (a text too long to read
  // back), as its EWriteError words it; empty when it would write.
  std::string SaveRefusal(const std::string& FName) const;
  // Bytes SaveToStream writes (strings in single-byte form when AnsiStrings).
  int64_t StreamSize(bool AnsiStrings) const;
  // Reads version, name, count and appends the entries. False only when a
  // version 1.0/1.1 entry is refused (see LoadError); a version it does not
  // know reads no entries and returns true. Never throws for bad data.
  bool LoadFromStream(TBinaryStreamer& FS, TStream& FStream);

  // Writes the whole file (with end marker), in one pass and a block at a
  // time, into the temporary file that then replaces FName in one step
  // (ReplaceFile, lib/atomic_file.h: the old file stays whole until
  // the new one is complete; links are followed; anything but a regular
  // file, and a read-only file, is refused). Raises what ReplaceFile raises
  // (what() names the file and the reason); the old file is then untouched
  // and no temporary file is left.
  // A text longer than the file can give back (the catalogue name, an entry's
  // name, manufacturer, type or a note line of more than
  // TBinaryStreamer::kMaxStringLength code units) is refused the same way
  // before anything is written: loading would stop at it and lose the rest.
  void SaveToFile(const std::string& FName) const;
  // Appends the bytes SaveToFile writes to Memory, for writers that are no
  // file by name (standard output). Refuses a text too long as SaveToFile
  // does, naming FName in the message.
  void SaveToMemory(TMemoryStream& Memory, const std::string& FName) const;
  // Reads the whole file into this catalogue, block by block; raises
  // EFOpenError when it cannot be opened and EReadError when it cannot be
  // read to its end (the entries read before stay; the callers discard them).
  // Returns LoadFromStream's result; the end marker is read but not required.
  bool LoadFromFile(const std::string& FName);
  // The same from a file that is open already (standard input redirected
  // from a file), from its current position.
  bool LoadFromFile(TCatalogueFileStream& File);

  // State of the last load.
  double FileVersion() const { return FFileVersion; }
  bool Damaged() const { return FDamaged; }
  const std::string& DamageMessage() const { return FDamageMessage; }
  const std::string& LoadError() const { return FLoadError; }

  // Entry created for a kind tag of a 1.2 or 1.4 record (only its low byte
  // counts; every value but 0, 1, 2 gives a one-third-octave measurement).
  static std::unique_ptr<TTurbineInfo> CreateEntryForTag(int32_t Tag, bool Version12);
  static bool SameVersion(double A, double B);
  // True for the versions a reader exists for (1.0, 1.1, 1.2, 1.4); a file
  // of any other version loads as an empty catalogue.
  static bool IsKnownVersion(double Version);

 private:
  void MarkDamaged(std::string Message);
  // The refusal of texts too long, the file and its end marker through
  // Buffer, flushed; raises EWriteError naming FName.
  void SaveThrough(TWriteBuffer& Buffer, const std::string& FName) const;

  TOwningList<TTurbineInfo> FItems;
  std::u16string FDBName;
  double FFileVersion = 0.0;
  bool FDamaged = false;
  std::string FDamageMessage;
  std::string FLoadError;
};
