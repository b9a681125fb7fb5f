/*
 * Converts an immission layout to and from its JSON file. Reading checks the syntax, repeated
 * keys, format and version, then takes each object through a TObjectReader, which records the
 * members asked for and refuses the rest. Writing emits the members the reader demands and leaves
 * out optional ones that are unset, so a saved layout can be read again. File paths are relative
 * to the layout file on disk and absolute in memory. ReadLayoutFile and WriteLayoutFile add the
 * disk access and turn its errors into ELayoutFileError.
 */
#include "catalogue/immission/layout_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <optional>

#include "catalogue/calc/layout_ranges.h"
#include "catalogue/model/model_constants.h"
#include "lib/atomic_file.h"
#include "lib/json_duplicate_keys.h"
#include "lib/json_writer.h"
#include "lib/small_file.h"

namespace {

// Member names of the file.
constexpr char kFormatKey[] = "format";
constexpr char kVersionKey[] = "version";
constexpr char kCatalogueKey[] = "catalogue";
constexpr char kCrsKey[] = "crs";
constexpr char kTerrainKey[] = "terrain";
constexpr char kConditionsKey[] = "conditions";
constexpr char kTurbinesKey[] = "turbines";
constexpr char kReceiversKey[] = "receivers";
// The readers compare with the same two words written out as UTF-16 literals, so a change here
// must be made in ReadConditions and ReadModePlan too.
constexpr char kSpeedReferenceHub[] = "hubHeight";
constexpr char kSpeedReference10m[] = "10m";

// The messages of the layout file: Chinese source texts, translated by Qt
// (context "TLayoutFileText"). Member names in them stay as in the file.
struct TLayoutFileText {
  Q_DECLARE_TR_FUNCTIONS(TLayoutFileText)
};

// The refusals of the parsing code end here. The message is stored as UTF-8, and ReadLayoutFile
// turns it back into a QString to put the file name in front.
[[noreturn]] void Fail(const QString& Message) {
  throw ELayoutFileError(Message.toStdString());
}

// A member (Path) whose value is wrong for its place.
[[noreturn]] void FailInvalid(const QString& Path) {
  Fail(TLayoutFileText::tr("字段无效: %1").arg(Path));
}

// One JSON object being read, with the path of the member for messages.
// Every member must be read (Check refuses the rest), so that a misspelt
// name is found instead of silently taking a default.
class TObjectReader {
 public:
  // An empty path stands for the root object, which a message shows as "/".
  TObjectReader(const QJsonValue& Value, QString Path) : FPath(std::move(Path)) {
    if (!Value.isObject()) FailInvalid(FPath.isEmpty() ? QStringLiteral("/") : FPath);
    FObject = Value.toObject();
  }

  // Builds the path a user can look up in the file: "entry" under "turbines[2]" gives
  // "turbines[2].entry", and a member of the root stays bare.
  QString PathOf(const char* Key) const {
    return FPath.isEmpty() ? QString::fromLatin1(Key) : FPath + '.' + QString::fromLatin1(Key);
  }

  // Asking counts as reading, even when the member is absent. A caller that gets true must go on
  // to read the value, since Check will no longer report it.
  bool Has(const char* Key) {
    FRead.insert(QString::fromLatin1(Key));
    return FObject.contains(QLatin1String(Key));
  }

  // For required members: absence is an error here. The optional readers ask Has first.
  QJsonValue Value(const char* Key) {
    if (!Has(Key)) Fail(TLayoutFileText::tr("缺少字段: %1").arg(PathOf(Key)));
    return FObject.value(QLatin1String(Key));
  }

  double Number(const char* Key) {
    const QJsonValue V = Value(Key);
    if (!V.isDouble() || !std::isfinite(V.toDouble())) FailInvalid(PathOf(Key));
    return V.toDouble();
  }
  // The default applies only to an absent member; one of the wrong type is still refused.
  double Number(const char* Key, double Default) { return Has(Key) ? Number(Key) : Default; }
  // The number of Field, within its range of the layout's table.
  double Field(TLayoutField Field, double Default) {
    // The key comes from the range table, so the member name and its limits stay together. A
    // default is tested against the range as well.
    const TLayoutFieldRange& Range = LayoutFieldRange(Field);
    const std::string Key(Range.Key);
    const double V = Number(Key.c_str(), Default);
    if (!Range.Admits(V)) FailInvalid(PathOf(Key.c_str()));
    return V;
  }
  std::optional<double> OptionalField(TLayoutField Field) {
    const std::string Key(LayoutFieldRange(Field).Key);
    if (!Has(Key.c_str())) return std::nullopt;
    // The 0.0 is never used, as the member is known to be present. this-> is needed because the
    // parameter hides the method of the same name.
    return this->Field(Field, 0.0);
  }
  std::u16string String(const char* Key) {
    const QJsonValue V = Value(Key);
    if (!V.isString()) FailInvalid(PathOf(Key));
    return V.toString().toStdU16String();
  }
  bool Bool(const char* Key, bool Default) {
    if (!Has(Key)) return Default;
    const QJsonValue V = Value(Key);
    if (!V.isBool()) FailInvalid(PathOf(Key));
    return V.toBool();
  }
  QJsonArray Array(const char* Key) {
    const QJsonValue V = Value(Key);
    if (!V.isArray()) FailInvalid(PathOf(Key));
    return V.toArray();
  }

  // Refuses members that were not read.
  void Check() const {
    for (auto It = FObject.begin(); It != FObject.end(); ++It)
      if (!FRead.contains(It.key()))
        Fail(TLayoutFileText::tr("未知字段: %1")
                 .arg(FPath.isEmpty() ? It.key() : FPath + '.' + It.key()));
  }

 private:
  QJsonObject FObject;
  QString FPath;
  QSet<QString> FRead;
};

// Index counts from 0, as in JSON paths: the third turbine is "turbines[2]".
QString Indexed(const char* Key, qsizetype Index) {
  return QStringLiteral("%1[%2]").arg(QLatin1String(Key)).arg(Index);
}

QString ToQString(const std::u16string& Text) {
  return QString::fromStdU16String(Text);
}

TImmissionConditions ReadConditions(TObjectReader& Parent) {
  TImmissionConditions C;
  // The whole block is optional, and so is each member in it; what is missing keeps the value a
  // fresh TImmissionConditions has.
  if (!Parent.Has(kConditionsKey)) return C;
  TObjectReader R(Parent.Value(kConditionsKey), Parent.PathOf(kConditionsKey));
  C.Air.Temperature = R.Field(TLayoutField::lfTemperature, C.Air.Temperature);
  C.Air.RelativeHumidity = R.Field(TLayoutField::lfHumidity, C.Air.RelativeHumidity);
  C.Air.Pressure = R.Field(TLayoutField::lfPressure, C.Air.Pressure);
  C.Ground.Source = R.Field(TLayoutField::lfGroundSource, C.Ground.Source);
  C.Ground.Middle = R.Field(TLayoutField::lfGroundMiddle, C.Ground.Middle);
  C.Ground.Receiver = R.Field(TLayoutField::lfGroundReceiver, C.Ground.Receiver);
  C.C0 = R.Field(TLayoutField::lfC0, C.C0);
  // Tested by hand because String has no default. A word other than the two known ones is refused,
  // not replaced by the default.
  if (R.Has("windSpeedReference")) {
    const std::u16string Reference = R.String("windSpeedReference");
    if (Reference == u"hubHeight")
      C.SpeedReference = TWindSpeedReference::wsHubHeight;
    else if (Reference == u"10m")
      C.SpeedReference = TWindSpeedReference::ws10m;
    else
      FailInvalid(R.PathOf("windSpeedReference"));
  }
  C.UncertaintyMargin = R.Field(TLayoutField::lfUncertaintyMargin, C.UncertaintyMargin);
  C.ReportLA90 = R.Bool("la90", C.ReportLA90);
  R.Check();
  return C;
}

// Name, place and ground elevation, common to turbines and receivers; the
// fields of X, Y and the elevation in the range table.
template <typename TRow>
void ReadPlace(TObjectReader& R, TRow& Row, TLayoutField X, TLayoutField Y,
               TLayoutField Elevation) {
  Row.Name = R.String("name");
  // The inner Number makes the coordinate required: it fails on a missing "x" before Field could
  // fall back to a default. Field then applies the range.
  Row.X = R.Field(X, R.Number("x"));
  Row.Y = R.Field(Y, R.Number("y"));
  Row.Elevation = R.OptionalField(Elevation);
}

// Name and place of a turbine or receiver, and its elevation when it has
// one (a receiver's height comes between them, as the schema orders them).
template <typename TRow>
void WritePlace(TJsonWriter& W, const TRow& Row) {
  W.Member("name", Row.Name);
  W.Member("x", Row.X);
  W.Member("y", Row.Y);
}
void WriteElevation(TJsonWriter& W, const std::optional<double>& Elevation) {
  if (Elevation) W.Member("elevation", *Elevation);
}

// A turbine's mode plan: { "windSpeedReference": "hubHeight" | "10m",
// "basis": 16 hexadecimal digits, "modes": 25 x (mode | "off" | null) }.
TTurbineModePlan ReadModePlan(const QJsonValue& Value, const QString& Path) {
  TObjectReader R(Value, Path);
  TTurbineModePlan Plan;
  // Required here, unlike in the conditions, so a plan always says which wind speed its modes go
  // by.
  const std::u16string Reference = R.String("windSpeedReference");
  if (Reference == u"10m")
    Plan.At10m = true;
  else if (Reference != u"hubHeight")
    FailInvalid(R.PathOf("windSpeedReference"));
  const QString Basis = QString::fromStdU16String(R.String("basis"));
  static const QRegularExpression kHex(QStringLiteral("^[0-9a-f]{16}$"));
  // Only lower-case digits match; "A" to "F" are refused.
  if (!kHex.match(Basis).hasMatch()) FailInvalid(R.PathOf("basis"));
  Plan.Basis = Basis.toStdString();
  const QJsonArray Modes = R.Array("modes");
  // Checked before the loop, which uses each position as an index into Plan.Modes.
  if (Modes.size() != kWindSpeedCount) FailInvalid(R.PathOf("modes"));
  for (qsizetype I = 0; I < Modes.size(); ++I) {
    const QJsonValue Mode = Modes[I];
    int& Planned = Plan.Modes[static_cast<size_t>(I)];
    if (Mode.isNull())
      Planned = kPlanUnplanned;
    else if (Mode.isString() && Mode.toString() == QLatin1String("off"))
      Planned = kPlanOff;
    else if (Mode.isDouble() && Mode.toDouble() >= 1 && Mode.toDouble() <= kMaxModes &&
             Mode.toDouble() == std::floor(Mode.toDouble()))
      Planned = static_cast<int>(Mode.toDouble());
    else
      FailInvalid(R.PathOf("modes") + QStringLiteral("[%1]").arg(I));
  }
  R.Check();
  return Plan;
}

void WriteModePlan(TJsonWriter& W, const TTurbineModePlan& Plan) {
  W.BeginObject(true);
  W.Member("windSpeedReference", Plan.At10m ? kSpeedReference10m : kSpeedReferenceHub);
  W.Member("basis", Plan.Basis);
  W.Key("modes");
  W.BeginArray(true);
  // The two special values are sorted out first, so that neither is written as a number: off
  // becomes "off" and unplanned becomes null, just as ReadModePlan reads them back.
  for (const int Mode : Plan.Modes) {
    if (Mode == kPlanOff)
      W.String("off");
    else if (Mode == kPlanUnplanned)
      W.Null();
    else
      W.Integer(Mode);
  }
  W.EndArray();
  W.EndObject();
}

TLayoutTurbine ReadTurbine(const QJsonValue& Value, const QString& Path) {
  TObjectReader R(Value, Path);
  TLayoutTurbine T;
  ReadPlace(R, T, TLayoutField::lfTurbineX, TLayoutField::lfTurbineY,
            TLayoutField::lfTurbineElevation);
  {
    // The entry and both its members are required. It has its own reader and its own Check,
    // because the turbine's Check sees only that "entry" was read.
    TObjectReader E(R.Value("entry"), R.PathOf("entry"));
    T.Entry.Name = E.String("name");
    T.Entry.Type = E.String("type");
    E.Check();
  }
  T.Mode = static_cast<int>(R.Field(TLayoutField::lfTurbineMode, 1));
  T.HubHeight = R.OptionalField(TLayoutField::lfHubHeight);
  T.Fixed = R.Bool("fixed", false);
  // Has comes first because Value would refuse a turbine without a plan. The path is passed on so
  // that errors inside the plan name the turbine.
  if (R.Has("modePlan")) T.ModePlan = ReadModePlan(R.Value("modePlan"), R.PathOf("modePlan"));
  R.Check();
  return T;
}

TLayoutReceiver ReadReceiver(const QJsonValue& Value, const QString& Path) {
  TObjectReader R(Value, Path);
  TLayoutReceiver Rec;
  ReadPlace(R, Rec, TLayoutField::lfReceiverX, TLayoutField::lfReceiverY,
            TLayoutField::lfReceiverElevation);
  Rec.Height = R.Field(TLayoutField::lfReceiverHeight, kDefaultReceiverHeight);
  Rec.Limit = R.OptionalField(TLayoutField::lfLimit);
  if (R.Has("speedLimits")) {
    const QJsonArray Steps = R.Array("speedLimits");
    // Starting at 0 means the first speed must be at least 1. Speeds of 3, 5, 5 are refused at
    // "speedLimits[2].windSpeed".
    int Previous = 0;
    for (qsizetype I = 0; I < Steps.size(); ++I) {
      TObjectReader S(Steps[I], R.PathOf("speedLimits") + QStringLiteral("[%1]").arg(I));
      TSpeedLimit Step;
      // As with x and y, the inner Number makes the member required, and so it does for "limit"
      // below.
      Step.WindSpeed = static_cast<int>(S.Field(TLayoutField::lfSpeedLimitSpeed, S.Number("windSpeed")));
      // Ascending speeds, so that the limit of a speed is the last one at or below it.
      if (Step.WindSpeed <= Previous) FailInvalid(S.PathOf("windSpeed"));
      Previous = Step.WindSpeed;
      Step.Limit = S.Field(TLayoutField::lfSpeedLimit, S.Number("limit"));
      S.Check();
      Rec.SpeedLimits.push_back(Step);
    }
  }
  R.Check();
  return Rec;
}

// Refuses a second row of the same name: results, the command line's JSON
// and the report name turbines and receivers by their names.
template <typename TRow>
void RefuseDuplicateNames(const std::vector<TRow>& Rows, const char* Key) {
  QSet<QString> Seen;
  for (size_t I = 0; I < Rows.size(); ++I) {
    const QString Name = ToQString(Rows[I].Name);
    if (Seen.contains(Name))
      Fail(TLayoutFileText::tr("名称重复: %1")
               .arg(Indexed(Key, static_cast<qsizetype>(I)) + QStringLiteral(".name")));
    Seen.insert(Name);
  }
}

QString FileMessage(const QString& File, const QString& What) {
  return QDir::toNativeSeparators(File) + QStringLiteral(": ") + What;
}

}  // namespace

QByteArray LayoutToJson(const TImmissionLayout& Layout, const QString& LayoutFile) {
  // Paths are written relative to this directory: for /p/a/site.json the catalogue /p/cat.db
  // becomes "../cat.db", so the files can be moved together.
  const QDir Base = QFileInfo(LayoutFile).absoluteDir();
  // The members in the order of docs/layout.schema.json, a turbine or a
  // receiver on a line of its own, as hand-written layouts are laid out: a
  // layout edited by hand keeps its shape when the program saves it.
  std::string Out;
  TJsonWriter W(Out, TJsonWriter::TInlineObjects::Spaced);
  W.BeginObject();
  W.Member(kFormatKey, kLayoutFormat);
  // The current version is written whatever version the layout was read from.
  W.Member(kVersionKey, kLayoutVersion);
  const TLayoutGeoreference& Geo = Layout.Georeference();
  if (!Geo.CoordinateSystem.empty()) W.Member(kCrsKey, Geo.CoordinateSystem);
  // Left out when unset, because the reader refuses an empty terrain path.
  if (!Geo.TerrainFile.empty())
    W.Member(kTerrainKey,
             Base.relativeFilePath(QString::fromStdString(Geo.TerrainFile)).toStdString());
  // Written even when empty, since the reader requires this member; an empty string means no
  // catalogue.
  W.Member(kCatalogueKey,
           Layout.CatalogueFile().empty()
               ? std::string()
               : Base.relativeFilePath(QString::fromStdString(Layout.CatalogueFile())).toStdString());

  const TImmissionConditions& C = Layout.Conditions();
  W.Key(kConditionsKey);
  W.BeginObject();
  W.Member("temperature", C.Air.Temperature);
  W.Member("humidity", C.Air.RelativeHumidity);
  W.Member("pressure", C.Air.Pressure);
  W.Member("groundSource", C.Ground.Source);
  W.Member("groundMiddle", C.Ground.Middle);
  W.Member("groundReceiver", C.Ground.Receiver);
  W.Member("c0", C.C0);
  W.Member("windSpeedReference", C.SpeedReference == TWindSpeedReference::ws10m
                                     ? kSpeedReference10m
                                     : kSpeedReferenceHub);
  W.Member("uncertaintyMargin", C.UncertaintyMargin);
  W.Key("la90");
  W.Bool(C.ReportLA90);
  W.EndObject();

  W.Key(kTurbinesKey);
  // The array is written even without turbines, as the reader requires it; the same holds for the
  // receivers.
  W.BeginArray();
  for (const TLayoutTurbine& T : Layout.Turbines()) {
    W.BeginObject(true);
    WritePlace(W, T);
    WriteElevation(W, T.Elevation);
    W.Key("entry");
    W.BeginObject(true);
    W.Member("name", T.Entry.Name);
    W.Member("type", T.Entry.Type);
    W.EndObject();
    W.Member("mode", T.Mode);
    if (T.HubHeight) W.Member("hubHeight", *T.HubHeight);
    // Only true is written, because the reader takes a missing member as false.
    if (T.Fixed) {
      W.Key("fixed");
      W.Bool(true);
    }
    if (T.ModePlan) {
      W.Key("modePlan");
      WriteModePlan(W, *T.ModePlan);
    }
    W.EndObject();
  }
  W.EndArray();

  W.Key(kReceiversKey);
  W.BeginArray();
  for (const TLayoutReceiver& R : Layout.Receivers()) {
    W.BeginObject(true);
    WritePlace(W, R);
    W.Member("height", R.Height);
    WriteElevation(W, R.Elevation);
    if (R.Limit) W.Member("limit", *R.Limit);
    if (!R.SpeedLimits.empty()) {
      W.Key("speedLimits");
      W.BeginArray(true);
      for (const TSpeedLimit& S : R.SpeedLimits) {
        W.BeginObject(true);
        W.Member("windSpeed", S.WindSpeed);
        W.Member("limit", S.Limit);
        W.EndObject();
      }
      W.EndArray();
    }
    W.EndObject();
  }
  W.EndArray();
  W.EndObject();
  Out += '\n';
  return QByteArray::fromStdString(Out);
}

TImmissionLayout LayoutFromJson(const QByteArray& Json, const QString& LayoutFile) {
  QJsonParseError Error;
  const QJsonDocument Document = QJsonDocument::fromJson(Json, &Error);
  if (Error.error != QJsonParseError::NoError)
    Fail(TLayoutFileText::tr("布局文件不是有效的 JSON: %1 (%2)")
             .arg(Error.errorString())
             .arg(Error.offset));
  // A QJsonObject holds one value per key, so a repeated key can be found only in the raw bytes.
  // This runs after the parse, on text already known to be valid JSON.
  if (const std::optional<TDuplicateKey> Duplicate =
          FindDuplicateKey(std::string_view(Json.constData(), static_cast<size_t>(Json.size()))))
    Fail(QString::fromStdString(DuplicateKeyMessage(*Duplicate)));
  // Tested before any member is read, so that some other JSON file is reported as no layout and
  // not by its first unknown member.
  if (!Document.isObject() || Document.object().value(kFormatKey) != QLatin1String(kLayoutFormat))
    Fail(TLayoutFileText::tr("不是 Velmora 布局文件"));
  TObjectReader Root(Document.object(), QString());
  // Marks the member as read; its value was checked above, and Check would otherwise call it
  // unknown.
  Root.Has(kFormatKey);
  const QJsonValue Version = Root.Value(kVersionKey);
  // Compared as JSON values, so a version written as a string is not accepted.
  if (Version != QJsonValue(kLayoutVersion) && Version != QJsonValue(kFirstLayoutVersion))
    Fail(TLayoutFileText::tr("不支持的布局文件版本"));

  TImmissionLayout Layout;
  const std::u16string Catalogue = Root.String(kCatalogueKey);
  // An empty path must stay empty, as resolving it would give the layout's directory.
  if (!Catalogue.empty()) {
    const QDir Base = QFileInfo(LayoutFile).absoluteDir();
    Layout.SetCatalogueFile(
        QDir::cleanPath(Base.absoluteFilePath(ToQString(Catalogue))).toStdString());
  }
  TLayoutGeoreference Geo;
  // In a file of the first version these members are not asked for, so Root.Check refuses them as
  // unknown.
  if (Version == QJsonValue(kLayoutVersion)) {
    if (Root.Has(kCrsKey)) Geo.CoordinateSystem = ToQString(Root.String(kCrsKey)).toStdString();
    if (Root.Has(kTerrainKey)) {
      const QString Terrain = ToQString(Root.String(kTerrainKey));
      // Unlike an empty catalogue this is an error, since a layout without terrain leaves the
      // member out.
      if (Terrain.isEmpty()) FailInvalid(QString::fromLatin1(kTerrainKey));
      Geo.TerrainFile =
          QDir::cleanPath(QFileInfo(LayoutFile).absoluteDir().absoluteFilePath(Terrain))
              .toStdString();
    }
  }
  Layout.SetGeoreference(Geo);
  Layout.SetConditions(ReadConditions(Root));
  const QJsonArray Turbines = Root.Array(kTurbinesKey);
  // Inserting at the current count appends, which keeps the order of the file.
  for (qsizetype I = 0; I < Turbines.size(); ++I)
    Layout.InsertTurbine(Layout.TurbineCount(), ReadTurbine(Turbines[I], Indexed(kTurbinesKey, I)));
  const QJsonArray Receivers = Root.Array(kReceiversKey);
  for (qsizetype I = 0; I < Receivers.size(); ++I)
    Layout.InsertReceiver(Layout.ReceiverCount(),
                          ReadReceiver(Receivers[I], Indexed(kReceiversKey, I)));
  Root.Check();
  // Done once all rows are in, so a faulty member is reported before a repeated name.
  RefuseDuplicateNames(Layout.Turbines(), kTurbinesKey);
  RefuseDuplicateNames(Layout.Receivers(), kReceiversKey);
  return Layout;
}

TImmissionLayout ReadLayoutFile(const QString& LayoutFile) {
  // Only a regular file, and one far larger than any layout is refused.
  QByteArray Json;
  try {
    Json = QByteArray::fromStdString(
        ReadSmallFile(QFile::encodeName(LayoutFile).toStdString(), kMaxLayoutFileBytes));
  } catch (const ESmallFileError& E) {
    throw ELayoutFileError(FileMessage(LayoutFile, QString::fromStdString(E.Reason())).toStdString());
  }
  try {
    // LayoutFromJson does not know which file the bytes came from in its messages, so the catch
    // below puts the file name in front: "site.json: " and then the reason.
    return LayoutFromJson(Json, LayoutFile);
  } catch (const ELayoutFileError& E) {
    throw ELayoutFileError(FileMessage(LayoutFile, QString::fromStdString(E.what())).toStdString());
  }
}

void WriteLayoutFile(const TImmissionLayout& Layout, const QString& LayoutFile) {
  // Replaced in one step, as every file the programs save: the old file
  // stays whole until the new one is complete, and only a regular file is
  // replaced.
  const QByteArray Json = LayoutToJson(Layout, LayoutFile);
  try {
    ReplaceFile(QFile::encodeName(LayoutFile).toStdString(), Json.constData(),
                static_cast<size_t>(Json.size()));
  } catch (const std::exception& E) {
    // Gives callers one error type for a failed save; the message is passed on as it stands.
    throw ELayoutFileError(E.what());
  }
}
