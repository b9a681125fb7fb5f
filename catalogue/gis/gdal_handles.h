#pragma once

#include <gdal.h>

#include <memory>
#include <string>

// Ownership of GDAL's datasets in this folder.

struct TGdalClose {
  void operator()(void* Dataset) const {
    if (Dataset) GDALClose(static_cast<GDALDatasetH>(Dataset));
  }
};
using TGdalDataset = std::unique_ptr<void, TGdalClose>;

inline GDALDatasetH Ds(const TGdalDataset& Dataset) {
  return static_cast<GDALDatasetH>(Dataset.get());
}

// Closes Dataset and throws EGisError naming File when GDAL reported a
// failure while writing or closing it.
void CloseWritten(TGdalDataset& Dataset, const std::string& File);

// The lower-case extension of File with its dot (".tif"), or "".
std::string LowerExtension(const std::string& File);
