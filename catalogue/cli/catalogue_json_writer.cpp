/*
 * Writes a catalogue as the JSON text that the reader takes back. The output goes through one
 * TJsonWriter, and the calls must follow the nesting: BeginCatalogueJson opens the top object and
 * the entries array, WriteEntryJson adds the object of one entry, and EndCatalogueJson closes
 * both. CatalogueToJson runs this sequence into one string, while a caller with a large catalogue
 * can make the calls itself and empty the buffer between entries.
 */
#include <QByteArray>
#include <cstdio>

#include "catalogue/cli/catalogue_json.h"
#include "catalogue/model/bmp_codec.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "lib/text.h"

namespace {

// Values: a std::vector or a point's band view.
template <class TValues>
void Numbers(TJsonWriter& W, const TValues& Values) {
  W.BeginArray(true);
  for (const double v : Values) W.Number(v);
  W.EndArray();
}

void Speeds(TJsonWriter& W, const TWindSpeeds& Values) {
  W.BeginArray(true);
  for (const double v : Values.Values()) W.Number(v);
  W.EndArray();
}

void Powers(TJsonWriter& W, const TWindPower& Values) {
  W.BeginArray(true);
  for (const int32_t v : Values.Values()) W.Integer(v);
  W.EndArray();
}

void Picture(TJsonWriter& W, const TPicture& Picture) {
  // An empty picture is written as null, which the reader takes as an order to clear the image.
  if (Picture.Empty()) {
    W.Null();
    return;
  }
  const std::vector<uint8_t> bmp = TBmpCodec::EncodeBitmap(Picture);
  // fromRawData does not copy, so bmp must live until toBase64 has built its own array, as it does
  // here.
  const QByteArray base64 = QByteArray::fromRawData(reinterpret_cast<const char*>(bmp.data()),
                                                    static_cast<qsizetype>(bmp.size()))
                                .toBase64();
  W.BeginObject(true);
  W.Member("width", Picture.Width());
  W.Member("height", Picture.Height());
  W.Member("bmp", std::string_view(base64.constData(), static_cast<size_t>(base64.size())));
  W.EndObject();
}

// Expects the object of the entry to be open and leaves it open. The mode count is not written
// here: WriteEntryJson puts it out as nrOfModes, apart from the length of this array.
void ProductMembers(TJsonWriter& W, const TTurbineProductInformation& Entry) {
  W.Member("inputType", Entry.InputType());
  W.Key("modes");
  W.BeginArray();
  for (const auto& mode : Entry.ModeInformationList()) {
    W.BeginObject();
    W.Key("lw");
    Speeds(W, mode.Lw());
    W.Key("power");
    Powers(W, mode.Power());
    W.Key("lwHubHeight");
    Speeds(W, mode.LwHubHeight());
    W.EndObject();
  }
  W.EndArray();
}

void MeasurementMembers(TJsonWriter& W, const TTurbineMeasurementInformation& Entry) {
  W.Member("nrOfPoints", Entry.NrOfPoints());
  W.Member("temp", Entry.Temp());
  W.Member("pressure", Entry.Pressure());
  W.Member("vMax", Entry.VMax());
  W.Member("backgroundCorrectionType", Entry.BackgroundCorrectionType());
  W.Key("lw");
  Speeds(W, Entry.Lw());
  W.Key("points");
  W.BeginArray();
  for (const auto point : Entry.MeasurementList()) {
    W.BeginObject();
    W.Member("v10", point.V10());
    W.Member("lw", point.Lw());
    W.Key("lwSpectrum");
    // The reader expects as many values here as spectrumSize says, so the point must have the band
    // count of its entry.
    Numbers(W, point.LwSpectrum());
    W.Key("correctedLw");
    Numbers(W, point.CorrectedLw());
    W.EndObject();
  }
  W.EndArray();
  W.Key("background");
  W.BeginArray();
  for (const auto point : Entry.BackgroundList()) {
    W.BeginObject();
    W.Member("v10", point.V10());
    W.Member("lw", point.Lw());
    W.Key("lwSpectrum");
    Numbers(W, point.LwSpectrum());
    W.EndObject();
  }
  W.EndArray();
  W.Key("samples");
  W.BeginArray();
  for (const auto& sample : Entry.DeltaLList()) {
    W.BeginObject(true);
    W.Member("distance", sample.Distance());
    W.Member("laeq", sample.LAeq());
    W.Member("bgLaeq", sample.BGLAeq());
    W.Member("correctedLaeq", sample.CorrectedLAeq());
    W.EndObject();
  }
  W.EndArray();
}

}  // namespace

std::string IsoDate(TDateTime Value) {
  const TDateParts date = DecodeDate(Value);
  char buffer[32];
  // The year is padded because ReadDate wants at least four digits: 987 becomes 0987, and a
  // five-digit year is written in full. A time of day in Value is not written.
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
  return buffer;
}

void BeginCatalogueJson(TJsonWriter& W, const TTurbineDatabase& Db, double FileVersion) {
  W.BeginObject();
  W.Member("fileVersion", FileVersion);
  W.Member("name", Db.DBName());
  W.Key("entries");
  W.BeginArray();
}

void EndCatalogueJson(TJsonWriter& W) {
  W.EndArray();
  W.EndObject();
}

void WriteEntryJson(TJsonWriter& W, const TTurbineInfo& Entry) {
  // Selects the kind text and also the static_cast below, which is not checked at run time, so
  // Kind() must agree with the class of the entry.
  const bool product = Entry.Kind() == ekProduct;
  W.BeginObject();
  W.Member("kind", product ? "product" : "measurement");
  W.Member("spectrumSize", Entry.SpectrumSize());
  W.Member("name", Entry.Name());
  W.Member("manufacturer", Entry.Manufacturer());
  W.Member("type", Entry.WTTYpe());
  W.Member("hubHeight", Entry.HubHeight());
  W.Member("rotorWidth", Entry.RotorWidth());
  W.Member("cutInSpeed", Entry.CutInSpeed());
  W.Member("cutOutSpeed", Entry.CutOutSpeed());
  W.Member("roughness", Entry.Roughness());
  W.Member("nrOfModes", Entry.NrOfModes());
  W.Member("resultType", static_cast<int>(Entry.ResultType()));
  W.Member("modified", IsoDate(Entry.Modified()));
  W.Key("notes");
  W.BeginArray();
  for (const std::u16string& line : Entry.Notes()) W.String(line);
  W.EndArray();
  W.Member("directionCorrection", Entry.DirectionCorrection());
  W.Key("spectrum");
  Numbers(W, Entry.Spectrum());
  W.Key("picture");
  Picture(W, Entry.EntryImage());
  // Both start as kNoValue, so that mark goes to the writer if getMinMaxResults leaves them unset.
  double min = kNoValue;
  double max = kNoValue;
  Entry.getMinMaxResults(min, max);
  W.Member("lwMin", min);
  W.Member("lwMax", max);
  if (product) {
    ProductMembers(W, static_cast<const TTurbineProductInformation&>(Entry));
  } else {
    MeasurementMembers(W, static_cast<const TTurbineMeasurementInformation&>(Entry));
  }
  W.EndObject();
}

std::string CatalogueToJson(const TTurbineDatabase& Db, double FileVersion) {
  std::string out;
  TJsonWriter w(out);
  BeginCatalogueJson(w, Db, FileVersion);
  for (const auto& entry : Db) WriteEntryJson(w, *entry);
  EndCatalogueJson(w);
  // Added directly to out, so it has to wait until EndCatalogueJson has closed the document.
  out += '\n';
  return out;
}
