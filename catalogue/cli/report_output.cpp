#include "catalogue/cli/report_output.h"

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

}  // namespace

void WriteReportOutput(const std::string& Output, std::ostream& Out,
                       const std::function<void(const std::string& Pdf)>& Draw) {
  std::error_code ignored;
  std::string drawn =
      (std::filesystem::temp_directory_path(ignored) / "velmora-report-XXXXXX.pdf").string();
  const int fd = ::mkstemps(drawn.data(), 4);
  if (fd < 0) {
    const int error = errno;
    throw EFCreateError(
        "Cannot create a temporary file for the report: " + std::string(std::strerror(error)),
        error);
  }
  ::close(fd);
  struct TRemove {
    const std::string& Name;
    ~TRemove() { ::unlink(Name.c_str()); }
  } remove{drawn};
  Draw(drawn);
  TFileStream pdf(drawn, fmOpenRead);
  if (Output == kStandardOutput) {
    std::vector<char> block(kCopyBlockSize);
    for (int32_t got; (got = pdf.Read(block.data(), kCopyBlockSize)) > 0;)
      Out.write(block.data(), got);
    Out.flush();
    if (!Out) throw EWriteError("Cannot write the report to standard output");
    return;
  }
  ReplaceFile(Output, [&pdf](TStream& Target) { Target.CopyFrom(pdf, 0); });
}
