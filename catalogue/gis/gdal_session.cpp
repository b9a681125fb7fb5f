#include "catalogue/gis/gdal_session.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>

#include <cerrno>
#include <mutex>

#include "catalogue/gis/staged_output.h"
#include "lib/system_reason.h"

namespace {

// Errors stay in CPLGetLastErrorMsg for the message; nothing on stderr.
void CPL_STDCALL QuietErrors(CPLErr, CPLErrorNum, const char*) {}

}  // namespace

void EnsureGdal() {
  static std::once_flag Once;
  std::call_once(Once, [] {
    GDALAllRegister();
    // A smaller limit of the user (GDAL_CACHEMAX) stays.
    if (GDALGetCacheMax64() > kGdalCacheBytes) GDALSetCacheMax64(kGdalCacheBytes);
    CPLSetErrorHandler(QuietErrors);
  });
}

std::string GdalErrorText(const std::string& Fallback) {
  const char* Message = CPLGetLastErrorMsg();
  if (Message == nullptr || *Message == '\0') return Fallback;
  return Message;
}

std::string GdalWriteFailureReason() {
  const int Error = errno;
  std::string Detail = GdalErrorText("");
  // GDAL names the file it wrote, the staged one in its hidden directory;
  // the message names the target already.
  if (const size_t Staged = Detail.find(kStagingMark); Staged != std::string::npos)
    if (const size_t Colon = Detail.find(": ", Staged); Colon != std::string::npos)
      Detail.erase(0, Colon + 2);
  switch (Error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EROFS:
    case EIO:
      return Detail.empty() ? SystemReason(Error) : SystemReason(Error) + " (GDAL: " + Detail + ")";
    default:
      return Detail.empty() ? std::string("GDAL") : "GDAL: " + Detail;
  }
}
