/*
 * Ends the writing of a dataset so that an error met while flushing or closing becomes an
 * exception, and lower-cases file extensions for choosing a format.
 */
#include "catalogue/gis/gdal_handles.h"

#include <cpl_error.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "catalogue/gis/gdal_session.h"
#include "catalogue/gis/gis_error.h"
#include "catalogue/gis/gis_texts.h"

void CloseWritten(TGdalDataset& Dataset, const std::string& File) {
  GDALFlushCache(Ds(Dataset));
  const bool Failed = CPLGetLastErrorType() == CE_Failure || CPLGetLastErrorType() == CE_Fatal;
  // Closing can replace GDAL's message and errno, so the reason is taken first; a failure that
  // appears only while closing is read afterwards.
  const std::string Reason = GdalWriteFailureReason();
  Dataset.reset();
  if (Failed || CPLGetLastErrorType() == CE_Failure)
    throw EGisError(gis_texts::CannotWrite(File, Failed ? Reason : GdalWriteFailureReason()));
}

std::string LowerExtension(const std::string& File) {
  std::string Extension = std::filesystem::path(File).extension().string();
  std::transform(Extension.begin(), Extension.end(), Extension.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Extension;
}
