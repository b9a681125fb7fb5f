#pragma once

#include <array>
#include <ostream>
#include <streambuf>

#include "lib/stream.h"

// A std::ostream over a TStream, so that text written with << goes into a
// stream without being gathered in memory first (for example straight into
// the temporary file of ReplaceFile). The first write the stream takes
// short sets the ostream's badbit and every later write fails; Failed()
// tells so after a flush.
//
//   ReplaceFile(name, [&](TStream& Out) {
//     TStreamOStream text(Out);
//     text << ...;
//     text.Finish();  // raises EWriteError when a byte did not reach Out
//   });
class TStreamBuffer : public std::streambuf {
 public:
  explicit TStreamBuffer(TStream& AOut);  // AOut is not owned
  bool Failed() const { return FFailed; }

 protected:
  int_type overflow(int_type Ch) override;
  std::streamsize xsputn(const char* Data, std::streamsize Count) override;
  int sync() override;

 private:
  bool Drain();
  bool Put(const char* Data, std::streamsize Count);

  static constexpr size_t kBufferBytes = size_t{1} << 16;
  TStream& FOut;
  std::array<char, kBufferBytes> FBuffer;
  bool FFailed = false;
};

class TStreamOStream : public std::ostream {
 public:
  explicit TStreamOStream(TStream& AOut) : std::ostream(nullptr), FBuffer(AOut) { rdbuf(&FBuffer); }
  // Flushes; raises EWriteError when any write fell short.
  void Finish();

 private:
  TStreamBuffer FBuffer;
};
