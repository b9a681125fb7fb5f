#pragma once

#include <cstdint>
#include <string>

#include "lib/file_stream.h"

// A catalogue file opened for reading, read block by block through a
// buffered stream. The file's size is taken at opening; a read that
// delivers fewer bytes than lie before that size (a failing disk, a file cut
// while it is read) raises EReadError naming the file and the bytes read,
// instead of passing for the end of the data: the catalogue is not damaged,
// the file could not be read. Anything but a regular file is refused at
// opening (ESmallFileError, an EFOpenError).
class TCatalogueFileStream : public TFileStream {
 public:
  explicit TCatalogueFileStream(const std::string& FileName);
  // The same on a handle that is already open (standard input redirected
  // from a file), read from its current position; the stream owns the
  // handle from now on. FileName serves the messages only.
  TCatalogueFileStream(int AdoptedHandle, const std::string& FileName);

  int32_t Read(void* Buffer, int32_t Count) override;

 private:
  int64_t FSize;  // bytes, at opening
};
