/*
 * Reads one whole input into a container the caller owns. The public overloads differ only in the
 * callback they hand on, which sizes that container and returns where the bytes go. The shared
 * helper picks the source and turns a read failure into one message and false.
 */
#include "catalogue/cli/input_bytes.h"

#include <unistd.h>

#include "catalogue/cli/cli_text.h"
#include "lib/small_file.h"

namespace {

// Only ESmallFileError becomes false; other exceptions pass on to the caller.
bool ReadInto(const std::string& File, const TReadBuffer& Buffer, std::ostream& Err,
              size_t MaxBytes) {
  try {
    if (File == "-") {
      ReadOpenFileInto(STDIN_FILENO, File, MaxBytes, TFileKinds::RegularOrPipe, Buffer);
    } else {
      ReadSmallFileInto(File, MaxBytes, TLinkRule::Follow, TFileKinds::RegularOrPipe, Buffer);
    }
    return true;
  } catch (const ESmallFileError& e) {
    const QString text = e.Fault() == ESmallFileError::sfCannotOpen
                             ? TCliText::tr("无法打开 %1: %2")
                             : TCliText::tr("无法读取 %1: %2");
    Err << "velmora-cli: " << CliText(text.arg(CliArg(File), CliArg(e.Reason()))) << '\n';
    return false;
  }
}

}  // namespace

// Read straight into the caller's buffer: a catalogue may be large, and is
// then held once.
bool ReadInputBytes(const std::string& File, QByteArray& Bytes, std::ostream& Err,
                    size_t MaxBytes) {
  return ReadInto(
      File,
      [&Bytes](size_t Size) {
        // Resize first, then take the pointer: resizing may move the storage.
        Bytes.resize(static_cast<qsizetype>(Size));
        return Bytes.data();
      },
      Err, MaxBytes);
}

bool ReadInputBytes(const std::string& File, std::vector<uint8_t>& Bytes, std::ostream& Err,
                    size_t MaxBytes) {
  return ReadInto(
      File,
      [&Bytes](size_t Size) {
        Bytes.resize(Size);
        return reinterpret_cast<char*>(Bytes.data());
      },
      Err, MaxBytes);
}
