/*
 * Lets a writer that needs a file name draw into a temporary file, then moves the content to the
 * target or to standard output.
 */
#include "catalogue/cli/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "catalogue/cli/command_line.h"
#include "lib/atomic_file.h"
#include "lib/file_stream.h"
#include "lib/stream_errors.h"

namespace {

constexpr int32_t kCopyBlockSize = 1 << 16;  // bytes
constexpr char kDrawnPattern[] = "velmora-cli-output-XXXXXX";

}  // namespace

void WriteOutputFile(const std::string& File, std::ostream& Out,
                     const std::function<void(const std::string& DrawnFile)>& Draw) {
  std::error_code ignored;
  std::string drawn = (std::filesystem::temp_directory_path(ignored) / kDrawnPattern).string();
  const int fd = ::mkstemp(drawn.data());
  if (fd < 0) {
    // Saved at once, because building the message may change errno.
    const int error = errno;
    throw EFCreateError(
        "Cannot create a temporary file for the output: " + std::string(std::strerror(error)),
        error);
  }
  ::close(fd);
  // Declared before content, so on every exit, exceptions included, the stream is closed first and
  // the file removed after.
  struct TRemove {
    const std::string& Name;
    ~TRemove() { ::unlink(Name.c_str()); }
  } remove{drawn};
  Draw(drawn);
  // Opened only after Draw returns, so it reads the finished file.
  TFileStream content(drawn, fmOpenRead);
  if (File == kStandardOutput) {
    std::vector<char> block(kCopyBlockSize);
    for (int32_t got; (got = content.Read(block.data(), kCopyBlockSize)) > 0;)
      Out.write(block.data(), got);
    Out.flush();
    if (!Out) throw EWriteError("Cannot write to standard output");
    return;
  }
  ReplaceFile(File, [&content](TStream& Target) { Target.CopyFrom(content, 0); });
}
