#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "common/qt_text/qt_text.h"

// A catalogue file in Dir of a product entry (row 1, octave, two modes) and
// a measurement entry (row 2, third octave): both page sets of the window.
inline QString WriteProductAndMeasurementCatalogue(const QTemporaryDir& Dir) {
  TTurbineDatabase db;
  db.Add(std::make_unique<TTurbineProductInformation>(9, 2));
  db.Add(std::make_unique<TTurbineMeasurementInformation>(27));
  const QString path = Dir.filePath("two.wt");
  db.SaveToFile(ToFileName(path));
  return path;
}
