#pragma once

#include <QByteArray>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/cli/json_field.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_info.h"
#include "lib/json_writer.h"

// The catalogue as JSON, the form scripts read and write. Top level:
// fileVersion, name, entries. Every entry: kind ("product" or
// "measurement"), spectrumSize, name, manufacturer, type, hubHeight,
// rotorWidth, cutInSpeed, cutOutSpeed, roughness, nrOfModes, resultType,
// modified ("YYYY-MM-DD"), notes (lines), directionCorrection, spectrum,
// picture (null or width, height and bmp: the BMP file image in base64),
// lwMin and lwMax (written only). Product entries add inputType and modes
// (lw, power, lwHubHeight: 25 values each, element 0 for 1 m/s);
// measurement entries add nrOfPoints, temp, pressure, vMax,
// backgroundCorrectionType, lw (25 values), points (v10, lw, lwSpectrum,
// correctedLw), background (v10, lw, lwSpectrum) and samples (distance,
// laeq, bgLaeq, correctedLaeq). Doubles are written in their shortest
// round-trip form.

// "YYYY-MM-DD" of the calendar date of a date-time (the time of day is not
// written).
std::string IsoDate(TDateTime Value);

// Writes the top-level members before "entries" and opens the entries array;
// the caller writes each entry with WriteEntryJson and closes with
// EndCatalogueJson. FileVersion is the version read from the file.
void BeginCatalogueJson(TJsonWriter& W, const TTurbineDatabase& Db, double FileVersion);
void WriteEntryJson(TJsonWriter& W, const TTurbineInfo& Entry);
void EndCatalogueJson(TJsonWriter& W);

// The whole catalogue, as BeginCatalogueJson + entries + EndCatalogueJson.
std::string CatalogueToJson(const TTurbineDatabase& Db, double FileVersion);

// A catalogue built from JSON as CatalogueToJson writes it. Members that are
// absent keep the values of the entry constructors; lwMin and lwMax are
// ignored. Raises EJsonFieldError naming the member for malformed JSON,
// wrong types, wrong array lengths and values the file format cannot hold.
// Members it does not know are reported in Warnings (path of each).
std::unique_ptr<TTurbineDatabase> CatalogueFromJson(const QByteArray& Json,
                                                    std::vector<std::string>& Warnings);
// One entry from its JSON object (Path names it in messages).
std::unique_ptr<TTurbineInfo> EntryFromJson(const TJsonField& Entry,
                                            std::vector<std::string>& Warnings);
