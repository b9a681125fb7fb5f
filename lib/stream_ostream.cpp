/*
 * Gathers text in FBuffer and passes it on to a TStream. Characters arrive through overflow and
 * xsputn, Drain empties the buffer and Put does the writing. FFailed is never reset, so after the
 * first short write Put sends nothing more.
 */
#include "lib/stream_ostream.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "lib/stream_errors.h"

namespace {

constexpr char kShortTextWrite[] = "The output could not be written completely";

}  // namespace

TStreamBuffer::TStreamBuffer(TStream& AOut) : FOut(AOut) {
  setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
}

bool TStreamBuffer::Put(const char* Data, std::streamsize Count) {
  while (Count > 0 && !FFailed) {
    // Write takes a 32-bit count, so a longer piece is split.
    const auto chunk = static_cast<int32_t>(
        std::min<std::streamsize>(Count, std::numeric_limits<int32_t>::max()));
    int32_t written = 0;
    try {
      written = FOut.Write(Data, chunk);
    } catch (const EStreamError&) {
      written = 0;
    }
    if (written != chunk) FFailed = true;
    Data += chunk;
    Count -= chunk;
  }
  return !FFailed;
}

bool TStreamBuffer::Drain() {
  const std::streamsize pending = pptr() - pbase();
  // The buffer is marked empty before Put, even if that fails; its bytes stay in place for Put to
  // read.
  setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
  return pending == 0 || Put(FBuffer.data(), pending);
}

TStreamBuffer::int_type TStreamBuffer::overflow(int_type Ch) {
  if (!Drain()) return traits_type::eof();
  // An end-of-file Ch asks for a flush only, with no character to store.
  if (traits_type::eq_int_type(Ch, traits_type::eof())) return traits_type::not_eof(Ch);
  *pptr() = traits_type::to_char_type(Ch);
  pbump(1);
  return Ch;
}

std::streamsize TStreamBuffer::xsputn(const char* Data, std::streamsize Count) {
  if (FFailed) return 0;
  const std::streamsize room = epptr() - pptr();
  if (Count <= room) {
    std::copy(Data, Data + Count, pptr());
    pbump(static_cast<int>(Count));
    return Count;
  }
  // Larger than what is left: the buffered bytes first, then the piece
  // itself without a copy.
  if (!Drain() || !Put(Data, Count)) return 0;
  return Count;
}

int TStreamBuffer::sync() {
  // The -1 makes flush set badbit.
  return Drain() ? 0 : -1;
}

void TStreamOStream::Finish() {
  flush();
  if (FBuffer.Failed() || bad()) throw EWriteError(kShortTextWrite);
}
