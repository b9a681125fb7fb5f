#include "catalogue/gis/gdal_session.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>

#include <mutex>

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
