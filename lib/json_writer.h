#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The shortest text that reads back as exactly the same double, as JSON
// writes numbers: 80, 0.05, 1e+300. Negative zero keeps its sign ("-0.0",
// because JSON readers take "-0" for the integer 0). Infinities and NaN,
// which JSON cannot hold, become the strings "Infinity", "-Infinity" and
// "NaN" (quotes included); the catalogue reader accepts them back.
std::string JsonNumber(double Value);

// A streaming JSON writer into a string. Objects and arrays nest; every
// container is written over several indented lines unless it is opened
// "inline", in which case it and everything inside it stays on one line
// (arrays of 25 levels read best that way). Strings are UTF-8; control
// characters, quotes and backslashes are escaped. A UTF-16 string is carried
// exactly: an unpaired surrogate, which UTF-8 cannot hold, is written as the
// escape \udXXX (which JSON's grammar allows and the catalogue reader reads
// back; strict I-JSON readers refuse it).
class TJsonWriter {
 public:
  // How an inline object is written: {"a": 1} (tight) or { "a": 1 } (spaced,
  // as hand-written layout files are).
  enum class TInlineObjects { Tight, Spaced };

  explicit TJsonWriter(std::string& Out, TInlineObjects Style = TInlineObjects::Tight)
      : FOut(Out), FSpacedObjects(Style == TInlineObjects::Spaced) {}

  void BeginObject(bool Inline = false);
  void EndObject();
  void BeginArray(bool Inline = false);
  void EndArray();

  // The name of the next member of the current object.
  void Key(std::string_view Name);

  void String(std::string_view Utf8);
  void String(std::u16string_view Text);
  void Number(double Value);
  void Integer(int64_t Value);
  void Bool(bool Value);
  void Null();

  // Key followed by a value, for brevity.
  void Member(std::string_view Name, std::string_view Utf8) { Key(Name), String(Utf8); }
  void Member(std::string_view Name, const char* Utf8) { Key(Name), String(Utf8); }
  void Member(std::string_view Name, std::u16string_view Text) { Key(Name), String(Text); }
  void Member(std::string_view Name, double Value) { Key(Name), Number(Value); }
  void Member(std::string_view Name, int Value) { Key(Name), Integer(Value); }

  // Depth 0 once every container is closed.
  size_t Depth() const { return FStack.size(); }

 private:
  struct TLevel {
    bool Object = false;
    bool Inline = false;
    bool Empty = true;
  };
  // Separator and line break before a value (or a key) in the current container.
  void BeforeValue();
  void Open(char Bracket, bool Object, bool Inline);
  void Close(char Bracket);
  void NewLine(size_t Depth);
  void Escaped(std::string_view Utf8);
  // The characters of a string without its quotes.
  void EscapedBody(std::string_view Utf8);

  std::string& FOut;
  bool FSpacedObjects;
  std::vector<TLevel> FStack;
  bool FAfterKey = false;
};
