/*
 * Reads typed values out of parsed JSON while keeping the path that names each one in errors.
 * Stepping into an array or object builds a child with a longer path and moves the shadow value
 * along in parallel, so a number at the end can still learn whether its zero was negative. The
 * shadow text has to be made from the raw bytes before parsing. Every type, range or length
 * mismatch leaves through one throwing method, so a returned value has passed its checks.
 */
#include "catalogue/cli/json_field.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <limits>

#include "catalogue/cli/cli_text.h"

TJsonField::TJsonField(QJsonValue Value, std::string Path)
    : FValue(std::move(Value)), FPath(std::move(Path)) {}

TJsonField::TJsonField(QJsonValue Value, std::string Path, QJsonValue Shadow)
    : FValue(std::move(Value)), FPath(std::move(Path)), FShadow(std::move(Shadow)) {}

namespace {

// An array of the wrong length.
std::string CountProblem(size_t Expected, size_t Found) {
  return CliText(TCliText::tr("应为 %n 个值, 而不是 %1 个", nullptr, static_cast<int>(Expected))
                     .arg(static_cast<qsizetype>(Found)));
}

}  // namespace

// One pass over the raw text that tracks only whether it is inside a string; it does not validate
// the JSON.
bool ShadowOfNegativeZeros(const QByteArray& Json, QByteArray& Shadow) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  QByteArray copy;
  bool inString = false;
  for (qsizetype i = 0; i < Json.size(); ++i) {
    const char c = Json[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    // Outside strings a minus sign can only begin a number.
    if (c != '-') continue;
    qsizetype j = i + 1;
    // Stays true only while every digit before the exponent is 0: -0.00 keeps it, -0.5 loses it at
    // the 5.
    bool zero = j < Json.size() && Json[j] == '0';
    bool doubleForm = false;
    for (; j < Json.size() && isDigit(Json[j]); ++j) zero = zero && Json[j] == '0';
    if (j < Json.size() && Json[j] == '.') {
      doubleForm = true;
      for (++j; j < Json.size() && isDigit(Json[j]); ++j) zero = zero && Json[j] == '0';
    }
    if (j < Json.size() && (Json[j] == 'e' || Json[j] == 'E')) doubleForm = true;
    // The minus of an exponent also gets here, but no point or e can follow its digits, so 1e-0 is
    // left alone. Plain -0 is left alone too.
    if (zero && doubleForm) {
      // The copy is made at the first hit only; an empty copy means no hit so far, since Json
      // holds at least this number.
      if (copy.isEmpty()) copy = Json;
      // -0.0e5 becomes -1.0e5: one digit is overwritten, so all later offsets still match Json.
      copy[i + 1] = '1';
    }
    // j is just past the scanned digits; the loop's ++i lands on it.
    i = j - 1;
  }
  if (copy.isEmpty()) return false;
  Shadow = copy;
  return true;
}

void TJsonField::Fail(const std::string& Problem) const {
  throw EJsonFieldError(FPath + ": " + Problem);
}

std::string TJsonField::TypeName() const {
  switch (FValue.type()) {
    case QJsonValue::Null:
      return "null";  // the JSON word, in every language
    case QJsonValue::Bool:
      return CliText(TCliText::tr("布尔值"));
    case QJsonValue::Double:
      return CliText(TCliText::tr("数字"));
    case QJsonValue::String:
      return CliText(TCliText::tr("字符串"));
    case QJsonValue::Array:
      return CliText(TCliText::tr("数组"));
    case QJsonValue::Object:
      return CliText(TCliText::tr("对象"));
    case QJsonValue::Undefined:
      break;
  }
  return CliText(TCliText::tr("缺失"));
}

double TJsonField::Number() const {
  if (FValue.isDouble()) {
    const double value = FValue.toDouble();
    // 0.0 compares equal to both zeros, so the shadow decides: for -0.0 in the text it holds -1,
    // for 0.0 it holds 0. Without a shadow isDouble() is false and the value is returned as
    // parsed.
    if (value == 0.0 && FShadow.isDouble() && FShadow.toDouble() != 0.0) return -0.0;
    return value;
  }
  if (FValue.isString()) {
    const QString text = FValue.toString();
    if (text == QLatin1String("NaN")) return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("Infinity")) return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-Infinity")) return -std::numeric_limits<double>::infinity();
  }
  Fail(CliText(TCliText::tr("应为数字, 而不是 %1").arg(CliArg(TypeName()))));
}

int32_t TJsonField::Int32() const {
  if (!FValue.isDouble())
    Fail(CliText(TCliText::tr("应为整数, 而不是 %1").arg(CliArg(TypeName()))));
  const double value = FValue.toDouble();
  // The range test must come before the cast, because converting a double outside int32_t is
  // undefined. 2.0 and 2147483647 pass; 2.5 and 2147483648 are refused.
  if (value != std::floor(value) || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max()) {
    // 17 significant digits show why a value was refused: 2147483647.5 would look like 2.14748e+09
    // with the default six.
    Fail(CliText(TCliText::tr("应为 -2147483648 到 2147483647 之间的整数, 而不是 %1")
                     .arg(QString::number(value, 'g', 17))));
  }
  return static_cast<int32_t>(value);
}

std::u16string TJsonField::String() const {
  if (!FValue.isString())
    Fail(CliText(TCliText::tr("应为字符串, 而不是 %1").arg(CliArg(TypeName()))));
  const QString text = FValue.toString();
  // The length is passed explicitly, so a NUL character inside the string does not cut it short.
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<size_t>(text.size()));
}

std::vector<TJsonField> TJsonField::Elements() const {
  if (!FValue.isArray()) Fail(CliText(TCliText::tr("应为数组, 而不是 %1").arg(CliArg(TypeName()))));
  const QJsonArray array = FValue.toArray();
  const QJsonArray shadow = FShadow.toArray();  // empty without a shadow
  std::vector<TJsonField> out;
  out.reserve(static_cast<size_t>(array.size()));
  for (qsizetype i = 0; i < array.size(); ++i) {
    // Element 2 of "entries" gets the path "entries[2]". Past the shadow's end an undefined value
    // is given, which Number() ignores.
    out.emplace_back(array.at(i), FPath + "[" + std::to_string(i) + "]",
                     i < shadow.size() ? shadow.at(i) : QJsonValue(QJsonValue::Undefined));
  }
  return out;
}

std::vector<double> TJsonField::Numbers(size_t Count) const {
  const std::vector<TJsonField> elements = Elements();
  // Checked before any element is converted, so a wrong length is reported with the array's path,
  // not an element's.
  if (elements.size() != Count) {
    Fail(CountProblem(Count, elements.size()));
  }
  std::vector<double> out;
  out.reserve(Count);
  for (const TJsonField& element : elements) out.push_back(element.Number());
  return out;
}

std::vector<int32_t> TJsonField::Int32s(size_t Count) const {
  const std::vector<TJsonField> elements = Elements();
  if (elements.size() != Count) {
    Fail(CountProblem(Count, elements.size()));
  }
  std::vector<int32_t> out;
  out.reserve(Count);
  for (const TJsonField& element : elements) out.push_back(element.Int32());
  return out;
}

void TJsonField::RequireObject() const {
  if (!FValue.isObject())
    Fail(CliText(TCliText::tr("应为对象, 而不是 %1").arg(CliArg(TypeName()))));
}

TJsonField TJsonField::Member(const char* Name) const {
  RequireObject();
  // An absent name gives an undefined value, not an error. At the root the path is the bare name;
  // below it, "a" and "b" give "a.b". The shadow takes the same step, and yields undefined when it
  // is no object.
  return TJsonField(FValue.toObject().value(QLatin1String(Name)),
                    FPath.empty() ? std::string(Name) : FPath + "." + Name,
                    FShadow.toObject().value(QLatin1String(Name)));
}

std::vector<std::string> TJsonField::UnknownMembers(const std::vector<const char*>& Known) const {
  RequireObject();
  std::vector<std::string> unknown;
  const QJsonObject object = FValue.toObject();
  // QJsonObject iterates in key order, so the names come out sorted, not in the order of the text.
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* name : Known) known = known || it.key() == QLatin1String(name);
    if (!known) {
      const std::string key = it.key().toStdString();
      unknown.push_back(FPath.empty() ? key : FPath + "." + key);
    }
  }
  return unknown;
}
