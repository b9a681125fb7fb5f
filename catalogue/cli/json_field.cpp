#include "catalogue/cli/json_field.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <limits>

TJsonField::TJsonField(QJsonValue Value, std::string Path)
    : FValue(std::move(Value)), FPath(std::move(Path)) {}

TJsonField::TJsonField(QJsonValue Value, std::string Path, QJsonValue Shadow)
    : FValue(std::move(Value)), FPath(std::move(Path)), FShadow(std::move(Shadow)) {}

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
    bool zero = j < Json.size() && Json[j] == '0';
    bool doubleForm = false;
    for (; j < Json.size() && isDigit(Json[j]); ++j) zero = zero && Json[j] == '0';
    if (j < Json.size() && Json[j] == '.') {
      doubleForm = true;
      for (++j; j < Json.size() && isDigit(Json[j]); ++j) zero = zero && Json[j] == '0';
    }
    if (j < Json.size() && (Json[j] == 'e' || Json[j] == 'E')) doubleForm = true;
    if (zero && doubleForm) {
      if (copy.isEmpty()) copy = Json;
      copy[i + 1] = '1';
    }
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
      return "null";
    case QJsonValue::Bool:
      return "a boolean";
    case QJsonValue::Double:
      return "a number";
    case QJsonValue::String:
      return "a string";
    case QJsonValue::Array:
      return "an array";
    case QJsonValue::Object:
      return "an object";
    case QJsonValue::Undefined:
      break;
  }
  return "missing";
}

double TJsonField::Number() const {
  if (FValue.isDouble()) {
    const double value = FValue.toDouble();
    if (value == 0.0 && FShadow.isDouble() && FShadow.toDouble() != 0.0) return -0.0;
    return value;
  }
  if (FValue.isString()) {
    const QString text = FValue.toString();
    if (text == QLatin1String("NaN")) return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("Infinity")) return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-Infinity")) return -std::numeric_limits<double>::infinity();
  }
  Fail("expected a number, not " + TypeName());
}

int32_t TJsonField::Int32() const {
  if (!FValue.isDouble()) Fail("expected a whole number, not " + TypeName());
  const double value = FValue.toDouble();
  if (value != std::floor(value) || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max()) {
    Fail("expected a whole number from -2147483648 to 2147483647, not " +
         QString::number(value, 'g', 17).toStdString());
  }
  return static_cast<int32_t>(value);
}

std::u16string TJsonField::String() const {
  if (!FValue.isString()) Fail("expected a string, not " + TypeName());
  const QString text = FValue.toString();
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<size_t>(text.size()));
}

std::vector<TJsonField> TJsonField::Elements() const {
  if (!FValue.isArray()) Fail("expected an array, not " + TypeName());
  const QJsonArray array = FValue.toArray();
  const QJsonArray shadow = FShadow.toArray();  // empty without a shadow
  std::vector<TJsonField> out;
  out.reserve(static_cast<size_t>(array.size()));
  for (qsizetype i = 0; i < array.size(); ++i) {
    out.emplace_back(array.at(i), FPath + "[" + std::to_string(i) + "]",
                     i < shadow.size() ? shadow.at(i) : QJsonValue(QJsonValue::Undefined));
  }
  return out;
}

std::vector<double> TJsonField::Numbers(size_t Count) const {
  const std::vector<TJsonField> elements = Elements();
  if (elements.size() != Count) {
    Fail("expected " + std::to_string(Count) + " values, not " + std::to_string(elements.size()));
  }
  std::vector<double> out;
  out.reserve(Count);
  for (const TJsonField& element : elements) out.push_back(element.Number());
  return out;
}

std::vector<int32_t> TJsonField::Int32s(size_t Count) const {
  const std::vector<TJsonField> elements = Elements();
  if (elements.size() != Count) {
    Fail("expected " + std::to_string(Count) + " values, not " + std::to_string(elements.size()));
  }
  std::vector<int32_t> out;
  out.reserve(Count);
  for (const TJsonField& element : elements) out.push_back(element.Int32());
  return out;
}

void TJsonField::RequireObject() const {
  if (!FValue.isObject()) Fail("expected an object, not " + TypeName());
}

TJsonField TJsonField::Member(const char* Name) const {
  RequireObject();
  return TJsonField(FValue.toObject().value(QLatin1String(Name)),
                    FPath.empty() ? std::string(Name) : FPath + "." + Name,
                    FShadow.toObject().value(QLatin1String(Name)));
}

std::vector<std::string> TJsonField::UnknownMembers(const std::vector<const char*>& Known) const {
  RequireObject();
  std::vector<std::string> unknown;
  const QJsonObject object = FValue.toObject();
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
