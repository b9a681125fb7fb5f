#include "catalogue/cli/input_bytes.h"

#include <unistd.h>

#include "catalogue/cli/cli_text.h"
#include "lib/small_file.h"

bool ReadInputBytes(const std::string& File, QByteArray& Bytes, std::ostream& Err,
                    size_t MaxBytes) {
  // Read straight into the QByteArray: a catalogue may be large, and is
  // then held once.
  const TReadBuffer buffer = [&Bytes](size_t Size) {
    Bytes.resize(static_cast<qsizetype>(Size));
    return Bytes.data();
  };
  try {
    if (File == "-") {
      ReadOpenFileInto(STDIN_FILENO, File, MaxBytes, TFileKinds::RegularOrPipe, buffer);
    } else {
      ReadSmallFileInto(File, MaxBytes, TLinkRule::Follow, TFileKinds::RegularOrPipe, buffer);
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
