#include "catalogue/model/catalogue_file_stream.h"

#include <algorithm>

#include "lib/small_file.h"
#include "lib/stream_errors.h"
#include "lib/text.h"

TCatalogueFileStream::TCatalogueFileStream(const std::string& FileName)
    : TFileStream(FileName, fmOpenRead | fmShareDenyWrite), FSize(0) {
  // Block by block only from a regular file: a device never ends and a pipe
  // has no size to read against (callers read those whole, with a limit).
  RequireRegularFile(Handle(), FileName);
  FSize = Size();
}

TCatalogueFileStream::TCatalogueFileStream(int AdoptedHandle, const std::string& FileName)
    : TFileStream(AdoptedHandle, FileName), FSize(0) {
  RequireRegularFile(Handle(), FileName);
  FSize = Size();
}

int32_t TCatalogueFileStream::Read(void* Buffer, int32_t Count) {
  const int64_t start = Position();
  const int32_t got = TFileStream::Read(Buffer, Count);
  const int64_t expected = std::clamp<int64_t>(FSize - start, 0, std::max(Count, 0));
  if (got < expected) {
    throw EReadError(Format("Cannot read the catalogue %s: %lld of %lld bytes read.",
                            FileName().c_str(), static_cast<long long>(start + std::max(got, 0)),
                            static_cast<long long>(FSize)));
  }
  return got;
}
