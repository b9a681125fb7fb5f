/*
 * Lets a writer build a file and its side files in a temporary directory beside the target, then
 * copies each one over its final name with ReplaceFile. The directory is removed on every way out,
 * including an exception from the writer. Nothing beside the target is touched until the writer
 * has returned.
 */
#include "catalogue/gis/staged_output.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "catalogue/gis/gis_texts.h"
#include "lib/atomic_file.h"
#include "lib/file_stream.h"
#include "lib/stream_errors.h"
#include "lib/system_reason.h"

namespace fs = std::filesystem;

void WriteStaged(const std::string& Target,
                 const std::function<void(const std::string& StagedPath)>& Write) {
  const fs::path TargetPath(Target);
  const fs::path Directory =
      TargetPath.has_parent_path() ? TargetPath.parent_path() : fs::path(".");
  std::string Template =
      (Directory / ("." + TargetPath.filename().string() + kStagingMark + "XXXXXX")).string();
  if (::mkdtemp(Template.data()) == nullptr) {
    // Saved at once, because building the message could change errno.
    const int Error = errno;
    throw EFCreateError(gis_texts::CannotWrite(Target, SystemReason(Error)), Error);
  }
  const fs::path Staging(Template);
  // Refers to Staging, which is declared earlier and so is still alive when this destructor runs.
  struct TRemove {
    const fs::path& Path;
    ~TRemove() {
      std::error_code Ignored;
      fs::remove_all(Path, Ignored);
    }
  } Remove{Staging};

  const fs::path Staged = Staging / TargetPath.filename();
  errno = 0;  // what a failed write leaves here is its reason (GdalWriteFailureReason)
  Write(Staged.string());
  std::vector<fs::path> Made;
  // Side files are collected first and the main file is appended last, which sets the order of
  // replacement.
  for (const fs::directory_entry& Entry : fs::directory_iterator(Staging))
    if (Entry.is_regular_file() && Entry.path() != Staged) Made.push_back(Entry.path());
  if (fs::exists(Staged)) Made.push_back(Staged);
  for (const fs::path& File : Made) {
    TFileStream Source(File.string(), fmOpenRead);
    ReplaceFile((Directory / File.filename()).string(),
                [&Source](TStream& Out) { Out.CopyFrom(Source, 0); });
  }
}
