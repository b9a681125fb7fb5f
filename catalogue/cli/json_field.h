#pragma once

#include <QJsonValue>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A JSON value that is wrong for its place. what() begins with the path of
// the value ("entries[2].modes[0].lw[4]: expected a number, not a string").
class EJsonFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A JSON value together with the path that names it in messages. Reading a
// value of the wrong type raises EJsonFieldError; a member that is absent
// reads as Missing(), so that callers leave the default in place.
class TJsonField {
 public:
  TJsonField(QJsonValue Value, std::string Path);
  // Shadow is the same place in a second reading of the text in which every
  // negative zero spelled as a double ("-0.0", "-0e0") was made non-zero
  // (ShadowOfNegativeZeros): Qt's JSON values drop the sign of zero, and the
  // shadow tells which zeros had one.
  TJsonField(QJsonValue Value, std::string Path, QJsonValue Shadow);

  const std::string& Path() const { return FPath; }
  bool Missing() const { return FValue.isUndefined(); }
  bool IsNull() const { return FValue.isNull(); }

  // A number, or one of the strings "NaN", "Infinity", "-Infinity" by which
  // the writer spells the doubles that JSON cannot hold.
  double Number() const;
  // A whole number from -2^31 to 2^31 - 1.
  int32_t Int32() const;
  std::u16string String() const;

  // The elements of an array, each with its index in the path.
  std::vector<TJsonField> Elements() const;
  // An array of exactly Count numbers (or Count whole numbers).
  std::vector<double> Numbers(size_t Count) const;
  std::vector<int32_t> Int32s(size_t Count) const;

  // Requires an object; a member that is not there is Missing().
  TJsonField Member(const char* Name) const;
  void RequireObject() const;
  // Names of the object's members that are not in Known, for warnings.
  std::vector<std::string> UnknownMembers(const std::vector<const char*>& Known) const;

  [[noreturn]] void Fail(const std::string& Problem) const;

 private:
  std::string TypeName() const;

  QJsonValue FValue;
  std::string FPath;
  QJsonValue FShadow;  // undefined when the text holds no negative zero
};

// A copy of Json in which the first digit of every negative zero written with
// a fraction or an exponent is turned into 1, so that its place can be found
// after parsing; the copy has the same length and the same structure. False
// (Shadow untouched) when Json holds no such number.
bool ShadowOfNegativeZeros(const QByteArray& Json, QByteArray& Shadow);
