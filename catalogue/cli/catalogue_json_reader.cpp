/*
 * Turns the bytes of a JSON document into a turbine catalogue. CatalogueFromJson parses them,
 * searches the raw text for repeated keys, wraps the result in a TJsonField and gives each element
 * of entries to EntryFromJson. That function needs the kind and the spectrum size before it can
 * build an entry, then lets ReadCommon and the reader for that kind fill it. A wrong value ends
 * the reading with an error, while an unknown member only adds a line to the shared Warnings list.
 * Absent optional members leave what the new entry already holds.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "catalogue/cli/catalogue_json.h"
#include "catalogue/cli/cli_text.h"
#include "catalogue/model/bmp_codec.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "lib/binary_streamer.h"
#include "lib/error_text.h"
#include "lib/json_duplicate_keys.h"
#include "lib/memory_stream.h"
#include "lib/text.h"

namespace {

// A member that gets a new IfPresent call also needs its name in the matching list, or it is read
// and still reported as ignored.
const std::vector<const char*> kTopLevelMembers = {"fileVersion", "name", "entries"};
// nrOfModes stands here because both kinds read it, each in its own way. lwMin and lwMax are
// listed so that the writer's output draws no warning, but they are not read back: WriteEntryJson
// takes them from getMinMaxResults.
const std::vector<const char*> kCommonMembers = {
    "kind",      "spectrumSize", "name",       "manufacturer", "type",
    "hubHeight", "rotorWidth",   "cutInSpeed", "cutOutSpeed",  "roughness",
    "nrOfModes", "resultType",   "modified",   "notes",        "directionCorrection",
    "spectrum",  "picture",      "lwMin",      "lwMax"};
const std::vector<const char*> kProductMembers = {"inputType", "modes"};
const std::vector<const char*> kMeasurementMembers = {
    "nrOfPoints", "temp",   "pressure",   "vMax",   "backgroundCorrectionType",
    "lw",         "points", "background", "samples"};
const std::vector<const char*> kModeMembers = {"lw", "power", "lwHubHeight"};
const std::vector<const char*> kPointMembers = {"v10", "lw", "lwSpectrum", "correctedLw"};
const std::vector<const char*> kBackgroundMembers = {"v10", "lw", "lwSpectrum"};
const std::vector<const char*> kSampleMembers = {"distance", "laeq", "bgLaeq", "correctedLaeq"};
const std::vector<const char*> kPictureMembers = {"width", "height", "bmp"};

// Known is taken by value because MoreKnown is appended to it; the shared lists stay unchanged.
// Nested objects such as modes and points are checked by calls of their own.
void WarnUnknown(const TJsonField& Object, std::vector<const char*> Known,
                 std::vector<std::string>& Warnings,
                 const std::vector<const char*>& MoreKnown = {}) {
  Known.insert(Known.end(), MoreKnown.begin(), MoreKnown.end());
  for (const std::string& path : Object.UnknownMembers(Known))
    Warnings.push_back(path + ": " + CliText(TCliText::tr("未知成员, 已忽略")));
}

// A string the file format can hold (its reader refuses longer ones).
std::u16string FileString(const TJsonField& Field) {
  std::u16string text = Field.String();
  // size() counts UTF-16 code units, so a character outside the basic plane uses two of the
  // allowed number.
  if (text.size() > static_cast<size_t>(TBinaryStreamer::kMaxStringLength)) {
    Field.Fail(CliText(TCliText::tr("超过 %1 个 UTF-16 码元, 目录文件无法保存")
                           .arg(TBinaryStreamer::kMaxStringLength)));
  }
  return text;
}

// Applies a member when it is present.
template <class F>
void IfPresent(const TJsonField& Object, const char* Name, F Apply) {
  const TJsonField field = Object.Member(Name);
  // An absent member leaves the target as it was. A null must still get through to Apply, since
  // ReadPicture clears the image on it.
  if (!field.Missing()) Apply(field);
}

void ReadSpeeds(const TJsonField& Field, TWindSpeeds& Into) {
  // The copy has no bound of its own: it relies on Numbers giving back no more than the
  // kWindSpeedCount values asked for.
  const std::vector<double> values = Field.Numbers(kWindSpeedCount);
  std::copy(values.begin(), values.end(), Into.Values().begin());
}

void ReadPowers(const TJsonField& Field, TWindPower& Into) {
  const std::vector<int32_t> values = Field.Int32s(kWindSpeedCount);
  std::copy(values.begin(), values.end(), Into.Values().begin());
}

void ReadBands(const TJsonField& Field, std::vector<double>& Into) {
  // The present size of Into is the number of values asked for, so the target must already have
  // its band count. Entries and points are therefore built with their spectrum size before this
  // runs.
  Into = Field.Numbers(Into.size());
}

// Reads Digits decimal digits (MinDigits to MaxDigits of them) at Pos.
bool ReadDigits(const std::string& Text, size_t& Pos, size_t MinDigits, size_t MaxDigits,
                int& Value) {
  const size_t start = Pos;
  Value = 0;
  // Stopping at MaxDigits keeps Value small and leaves further digits for the caller to reject:
  // with a limit of two, "123" gives 12 and Pos stays on the 3. Pos moves even when too few digits
  // are found.
  while (Pos < Text.size() && Pos - start < MaxDigits && Text[Pos] >= '0' && Text[Pos] <= '9')
    Value = Value * 10 + (Text[Pos++] - '0');
  return Pos - start >= MinDigits;
}

// "YYYY-MM-DD" as IsoDate writes it; the year may have a fifth digit and a
// minus sign, as far as the date-time range reaches.
TDateTime ReadDate(const TJsonField& Field) {
  const std::string text = ToUtf8(Field.String());
  size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++pos;
  int year = 0, month = 0, day = 0;
  // The chain stops at the first mismatch, and text[pos++] steps over a dash while testing it. For
  // "2024-03-05" pos goes 4, 5, 7, 8, 10 and ends at the text size; a trailing character makes the
  // last test fail.
  const bool ok = ReadDigits(text, pos, 4, 5, year) && pos < text.size() && text[pos++] == '-' &&
                  ReadDigits(text, pos, 2, 2, month) && pos < text.size() && text[pos++] == '-' &&
                  ReadDigits(text, pos, 2, 2, day) && pos == text.size();
  if (negative) year = -year;
  if (ok && month >= 1 && month <= 12 && day >= 1 && day <= 31) {
    const TDateTime value = EncodeDate(year, month, day);
    // The range test lets "2023-02-30" through, since 30 lies within 1 to 31. Comparing the
    // decoded parts with the input catches such days, as no date value decodes to February 30.
    const TDateParts back = DecodeDate(value);
    if (back.Year == year && back.Month == month && back.Day == day) return value;
  }
  Field.Fail(CliText(TCliText::tr("应为日期 \"YYYY-MM-DD\", 而不是 \"%1\"").arg(CliArg(text))));
}

// Hands the bitmap to Entry only after the checks have passed, so a failure leaves the image of
// Entry untouched. An explicit null removes the image.
void ReadPicture(const TJsonField& Field, TTurbineInfo& Entry, std::vector<std::string>& Warnings) {
  if (Field.IsNull()) {
    Entry.EntryImage().Clear();
    return;
  }
  Field.RequireObject();
  WarnUnknown(Field, kPictureMembers, Warnings);
  const TJsonField bmpField = Field.Member("bmp");
  const std::string base64 = ToUtf8(bmpField.String());
  // Without AbortOnBase64DecodingErrors Qt skips characters that are not base64, and damaged text
  // would yield wrong bytes rather than an error.
  const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(base64),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) bmpField.Fail(CliText(TCliText::tr("不是有效的 base64")));
  const QByteArray& bytes = *decoded;
  TMemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  TPicture picture;
  std::string error;
  if (!TBmpCodec::ReadBitmap(stream, picture, error))
    bmpField.Fail(CliText(TCliText::tr("不是可读的位图: %1").arg(CliArg(UserErrorText(error)))));
  if (picture.Empty()) bmpField.Fail(CliText(TCliText::tr("位图没有像素")));
  // Both members are optional and do not set the size: the bitmap's own dimensions count, and a
  // number that differs from them is refused.
  const TJsonField width = Field.Member("width");
  const TJsonField height = Field.Member("height");
  if (!width.Missing() && width.Int32() != picture.Width())
    width.Fail(CliText(TCliText::tr("位图宽 %1 像素").arg(picture.Width())));
  if (!height.Missing() && height.Int32() != picture.Height())
    height.Fail(CliText(TCliText::tr("位图高 %1 像素").arg(picture.Height())));
  Entry.SetEntryImage(picture);
}

void ReadCommon(const TJsonField& E, TTurbineInfo& Entry, std::vector<std::string>& Warnings) {
  IfPresent(E, "name", [&](const TJsonField& f) { Entry.SetName(FileString(f)); });
  IfPresent(E, "manufacturer", [&](const TJsonField& f) { Entry.SetManufacturer(FileString(f)); });
  IfPresent(E, "type", [&](const TJsonField& f) { Entry.SetWTTYpe(FileString(f)); });
  IfPresent(E, "hubHeight", [&](const TJsonField& f) { Entry.SetHubHeight(f.Number()); });
  IfPresent(E, "rotorWidth", [&](const TJsonField& f) { Entry.SetRotorWidth(f.Number()); });
  IfPresent(E, "cutInSpeed", [&](const TJsonField& f) { Entry.SetCutInSpeed(f.Int32()); });
  IfPresent(E, "cutOutSpeed", [&](const TJsonField& f) { Entry.SetCutOutSpeed(f.Int32()); });
  IfPresent(E, "roughness", [&](const TJsonField& f) { Entry.SetRoughness(f.Number()); });
  IfPresent(E, "resultType", [&](const TJsonField& f) {
    const int32_t value = f.Int32();
    if (value != mtAWeighted && value != mtLinear)
      f.Fail(CliText(TCliText::tr("应为 0 (A 计权) 或 1 (线性), 而不是 %1").arg(value)));
    Entry.SetResultType(static_cast<TResultType>(value));
  });
  IfPresent(E, "modified", [&](const TJsonField& f) { Entry.SetModified(ReadDate(f)); });
  IfPresent(E, "notes", [&](const TJsonField& f) {
    std::vector<std::u16string> notes;
    for (const TJsonField& line : f.Elements()) notes.push_back(FileString(line));
    Entry.SetNotes(notes);
  });
  IfPresent(E, "directionCorrection",
            [&](const TJsonField& f) { Entry.SetDirectionCorrection(f.Number()); });
  IfPresent(E, "spectrum", [&](const TJsonField& f) { ReadBands(f, Entry.Spectrum()); });
  IfPresent(E, "picture", [&](const TJsonField& f) { ReadPicture(f, Entry, Warnings); });
}

void ReadProduct(const TJsonField& E, TTurbineProductInformation& Entry,
                 std::vector<std::string>& Warnings) {
  IfPresent(E, "inputType", [&](const TJsonField& f) { Entry.SetInputType(f.Int32()); });
  // The stored mode count and the mode list are separate in the file; a
  // count without a list makes that many unset modes.
  const TJsonField count = E.Member("nrOfModes");
  const TJsonField modes = E.Member("modes");
  // The count is applied before the list. With nrOfModes 3 and two elements in modes,
  // SetNrOfModes(3) runs first and the list is then resized to 2.
  if (!count.Missing()) {
    const int32_t n = count.Int32();
    if (n < 0 || n > kMaxModes)
      count.Fail(CliText(TCliText::tr("应为 0 到 %1 个模式, 而不是 %2").arg(kMaxModes).arg(n)));
    Entry.SetNrOfModes(n);
  }
  // Without a list the work ends here, leaving the modes that SetNrOfModes made, or the single
  // mode from EntryFromJson when the count is absent too.
  if (modes.Missing()) return;
  const std::vector<TJsonField> elements = modes.Elements();
  if (count.Missing()) {
    if (elements.size() > static_cast<size_t>(kMaxModes))
      modes.Fail(CliText(TCliText::tr("超过 %1 个模式").arg(kMaxModes)));
    Entry.SetNrOfModes(static_cast<int>(elements.size()));
  }
  // This has to follow SetNrOfModes, which also makes modes. Afterwards there is one mode for each
  // element, so index m is valid in the loop; an empty array leaves none.
  Entry.ModeInformationList().Resize(static_cast<int>(elements.size()));
  for (size_t m = 0; m < elements.size(); ++m) {
    const TJsonField& mode = elements[m];
    mode.RequireObject();
    WarnUnknown(mode, kModeMembers, Warnings);
    TModeInfo& info = Entry.ModeInformationList()[static_cast<int>(m)];
    IfPresent(mode, "lw", [&](const TJsonField& f) { ReadSpeeds(f, info.Lw()); });
    IfPresent(mode, "power", [&](const TJsonField& f) { ReadPowers(f, info.Power()); });
    IfPresent(mode, "lwHubHeight", [&](const TJsonField& f) { ReadSpeeds(f, info.LwHubHeight()); });
  }
}

void ReadMeasurement(const TJsonField& E, TTurbineMeasurementInformation& Entry,
                     std::vector<std::string>& Warnings) {
  // The points built below take this band count, which fixes the length that ReadBands then
  // expects of lwSpectrum and correctedLw.
  const int bands = Entry.SpectrumSize();
  IfPresent(E, "nrOfModes", [&](const TJsonField& f) {
    const int32_t n = f.Int32();
    if (n != Entry.NrOfModes())
      Warnings.push_back(f.Path() + ": " +
                         CliText(TCliText::tr("测量项目只有一个模式; 已忽略 %1").arg(n)));
  });
  IfPresent(E, "nrOfPoints", [&](const TJsonField& f) { Entry.SetNrOfPoints(f.Int32()); });
  IfPresent(E, "temp", [&](const TJsonField& f) { Entry.SetTemp(f.Number()); });
  IfPresent(E, "pressure", [&](const TJsonField& f) { Entry.SetPressure(f.Number()); });
  IfPresent(E, "vMax", [&](const TJsonField& f) { Entry.SetVMax(f.Int32()); });
  IfPresent(E, "backgroundCorrectionType",
            [&](const TJsonField& f) { Entry.SetBackgroundCorrectionType(f.Int32()); });
  IfPresent(E, "lw", [&](const TJsonField& f) { ReadSpeeds(f, Entry.Lw()); });
  IfPresent(E, "points", [&](const TJsonField& f) {
    // The JSON list replaces the present one, so an empty array leaves no points, while an absent
    // member keeps the list as it is.
    Entry.MeasurementList().Clear();
    for (const TJsonField& p : f.Elements()) {
      p.RequireObject();
      WarnUnknown(p, kPointMembers, Warnings);
      TMeasurement point(bands);
      IfPresent(p, "v10", [&](const TJsonField& v) { point.SetV10(v.Number()); });
      IfPresent(p, "lw", [&](const TJsonField& v) { point.SetLw(v.Number()); });
      IfPresent(p, "lwSpectrum", [&](const TJsonField& v) { ReadBands(v, point.LwSpectrum()); });
      IfPresent(p, "correctedLw", [&](const TJsonField& v) { ReadBands(v, point.CorrectedLw()); });
      Entry.MeasurementList().Add(point);
    }
  });
  IfPresent(E, "background", [&](const TJsonField& f) {
    Entry.BackgroundList().Clear();
    for (const TJsonField& p : f.Elements()) {
      p.RequireObject();
      WarnUnknown(p, kBackgroundMembers, Warnings);
      TBackgroundMeasurement point(bands);
      IfPresent(p, "v10", [&](const TJsonField& v) { point.SetV10(v.Number()); });
      IfPresent(p, "lw", [&](const TJsonField& v) { point.SetLw(v.Number()); });
      IfPresent(p, "lwSpectrum", [&](const TJsonField& v) { ReadBands(v, point.LwSpectrum()); });
      Entry.BackgroundList().Add(point);
    }
  });
  IfPresent(E, "samples", [&](const TJsonField& f) {
    const std::vector<TJsonField> elements = f.Elements();
    // Resizing to 0 first drops samples already there; otherwise a member absent from the JSON
    // could keep the value of an older sample.
    Entry.DeltaLList().Resize(0);
    Entry.DeltaLList().Resize(static_cast<int>(elements.size()));
    for (size_t i = 0; i < elements.size(); ++i) {
      const TJsonField& s = elements[i];
      s.RequireObject();
      WarnUnknown(s, kSampleMembers, Warnings);
      TLaEQSample& sample = Entry.DeltaLList()[static_cast<int>(i)];
      IfPresent(s, "distance", [&](const TJsonField& v) { sample.SetDistance(v.Number()); });
      IfPresent(s, "laeq", [&](const TJsonField& v) { sample.SetLAeq(v.Number()); });
      IfPresent(s, "bgLaeq", [&](const TJsonField& v) { sample.SetBGLAeq(v.Number()); });
      IfPresent(s, "correctedLaeq",
                [&](const TJsonField& v) { sample.SetCorrectedLAeq(v.Number()); });
    }
  });
}

}  // namespace

// Checks kind and spectrumSize before anything is built, because the kind picks the class and both
// constructors take the size. The caller owns the result, and an exception on the way frees the
// half-filled entry.
std::unique_ptr<TTurbineInfo> EntryFromJson(const TJsonField& E,
                                            std::vector<std::string>& Warnings) {
  E.RequireObject();
  const TJsonField kindField = E.Member("kind");
  if (kindField.Missing())
    kindField.Fail(CliText(TCliText::tr("缺失; 应为 \"product\" 或 \"measurement\"")));
  const std::string kind = ToUtf8(kindField.String());
  const bool product = kind == "product";
  if (!product && kind != "measurement")
    kindField.Fail(CliText(
        TCliText::tr("应为 \"product\" 或 \"measurement\", 而不是 \"%1\"").arg(CliArg(kind))));

  // The kind tag of the file knows two spectrum sizes only.
  const TJsonField sizeField = E.Member("spectrumSize");
  if (sizeField.Missing()) sizeField.Fail(CliText(TCliText::tr("缺失; 应为 9 或 27")));
  const int32_t size = sizeField.Int32();
  if (size != kOctaveBandCount && size != kThirdOctaveBandCount)
    sizeField.Fail(CliText(TCliText::tr("应为 9 或 27, 而不是 %1").arg(size)));

  std::unique_ptr<TTurbineInfo> entry;
  if (product) {
    // One mode unless the JSON says otherwise (ReadProduct).
    auto p = std::make_unique<TTurbineProductInformation>(size, 1);
    ReadCommon(E, *p, Warnings);
    ReadProduct(E, *p, Warnings);
    // Both name lists are needed: with kCommonMembers alone, modes would be reported as unknown.
    // Coming last, this puts warnings about nested objects ahead of those about the entry itself.
    WarnUnknown(E, kCommonMembers, Warnings, kProductMembers);
    entry = std::move(p);
  } else {
    auto m = std::make_unique<TTurbineMeasurementInformation>(size);
    ReadCommon(E, *m, Warnings);
    ReadMeasurement(E, *m, Warnings);
    WarnUnknown(E, kCommonMembers, Warnings, kMeasurementMembers);
    entry = std::move(m);
  }
  return entry;
}

// Throws EJsonFieldError for text that does not parse, a top level that is no object, and a
// repeated key. The three top-level members are optional, so {} gives a catalogue to which no
// entry is added. Warnings may already hold lines when an error is thrown.
std::unique_ptr<TTurbineDatabase> CatalogueFromJson(const QByteArray& Json,
                                                    std::vector<std::string>& Warnings) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(Json, &error);
  if (error.error != QJsonParseError::NoError) {
    // Line and column of the offset, counted from 1.
    int line = 1, column = 1;
    for (int i = 0; i < error.offset && i < Json.size(); ++i) {
      if (Json[i] == '\n') {
        ++line, column = 1;
      } else if ((static_cast<unsigned char>(Json[i]) & 0xC0) != 0x80) {
        ++column;
      }
    }
    throw EJsonFieldError(CliText(
        TCliText::tr("第 %1 行, 第 %2 列: %3").arg(line).arg(column).arg(error.errorString())));
  }
  if (!doc.isObject()) throw EJsonFieldError(CliText(TCliText::tr("顶层必须是对象, 而不是数组")));
  // A QJsonObject holds a key once, so a repeated member can no longer be seen in doc. The raw
  // bytes are searched instead, after the parser has accepted them.
  if (const std::optional<TDuplicateKey> duplicate =
          FindDuplicateKey(std::string_view(Json.constData(), static_cast<size_t>(Json.size()))))
    throw EJsonFieldError(DuplicateKeyMessage(*duplicate));
  // The second reading only marks negative zeros; when it fails (a marked
  // number out of range), those zeros lose their sign.
  QJsonValue shadow(QJsonValue::Undefined);
  QByteArray shadowJson;
  if (ShadowOfNegativeZeros(Json, shadowJson)) {
    QJsonParseError shadowError;
    const QJsonDocument shadowDoc = QJsonDocument::fromJson(shadowJson, &shadowError);
    if (shadowError.error == QJsonParseError::NoError && shadowDoc.isObject())
      shadow = shadowDoc.object();
  }
  const TJsonField root(doc.object(), "", shadow);
  WarnUnknown(root, kTopLevelMembers, Warnings);
  // The number is read for its checks alone and then dropped: the version in the JSON does not
  // reach db.
  IfPresent(root, "fileVersion", [](const TJsonField& f) { f.Number(); });

  auto db = std::make_unique<TTurbineDatabase>();
  IfPresent(root, "name", [&](const TJsonField& f) { db->SetDBName(FileString(f)); });
  IfPresent(root, "entries", [&](const TJsonField& f) {
    // Entries are added in the order of the array. One that fails ends the whole reading, and db
    // is freed with the entries already added.
    for (const TJsonField& e : f.Elements()) db->Add(EntryFromJson(e, Warnings));
  });
  return db;
}
