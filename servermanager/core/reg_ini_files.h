#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "servermanager/core/custom_ini_file.h"

// Which ini file an access uses.
enum class TWelkeIniFile : uint8_t {
  wifU,   // the per-user file
  wifP,   // the program file
  wifUP,  // both: read the per-user value when it has one, else the program
          // value; write the per-user file, the program file only when that
          // fails
};

// The pair of ini files of a program: a per-user file that overrides a
// program-wide one. Both may be one and the same file. Keys are matched
// without regard to letter case, as on Windows: a read or write of "nrcores"
// uses a stored "NrCores". A TWelkeIniFile value other than the three makes
// a read return its default and a write do nothing. Writes go to disk at
// once (UpdateFile after each); their errors propagate, except that a
// wifUP write falls back to the program file.
class TRegIniFiles {
 public:
  virtual ~TRegIniFiles();
  TRegIniFiles(const TRegIniFiles&) = delete;
  TRegIniFiles& operator=(const TRegIniFiles&) = delete;

  bool SectionExists(const std::u16string& Sectie, TWelkeIniFile Welke) const;
  std::u16string ReadString(const std::u16string& Sectie, const std::u16string& Ident,
                            const std::u16string& Default, TWelkeIniFile Welke) const;
  // A value that is not a 32-bit integer (decimal, or hexadecimal after "$"
  // or "0x") reads as Default.
  int32_t ReadInteger(const std::u16string& Sectie, const std::u16string& Ident, int32_t Default,
                      TWelkeIniFile Welke) const;
  // An integer value other than 0 is true.
  bool ReadBool(const std::u16string& Sectie, const std::u16string& Ident, bool Default,
                TWelkeIniFile Welke) const;
  // The keys of the section, sorted without regard to letter case; with
  // wifUP the union of both files' keys, each once.
  std::vector<std::u16string> ReadSection(const std::u16string& Sectie, TWelkeIniFile Welke) const;

  void WriteString(const std::u16string& Sectie, const std::u16string& Ident, TWelkeIniFile Welke,
                   const std::u16string& Waarde);
  void WriteInteger(const std::u16string& Sectie, const std::u16string& Ident, TWelkeIniFile Welke,
                    int32_t Waarde);
  // Stored as "1" or "0".
  void WriteBool(const std::u16string& Sectie, const std::u16string& Ident, TWelkeIniFile Welke,
                 bool Waarde);
  // The same with wifUP.
  void WriteString(const std::u16string& Sectie, const std::u16string& Ident,
                   const std::u16string& Waarde);
  void WriteInteger(const std::u16string& Sectie, const std::u16string& Ident, int32_t Waarde);
  void WriteBool(const std::u16string& Sectie, const std::u16string& Ident, bool Waarde);

  TCustomIniFile& UserIni() const { return *FUserIni; }
  TCustomIniFile& ProgIni() const { return *FProgIni; }
  // True when the per-user file is the program file.
  bool SameFile() const { return FUserIni == FProgIni.get(); }

 protected:
  // Only descendants create the pair, through SetFiles.
  TRegIniFiles() = default;
  // Takes both files; a null AUserIni makes the program file serve as the
  // per-user file too.
  void SetFiles(std::unique_ptr<TCustomIniFile> AUserIni, std::unique_ptr<TCustomIniFile> AProgIni);

 private:
  TCustomIniFile* FUserIni = nullptr;  // FOwnUserIni, or FProgIni when shared
  std::unique_ptr<TCustomIniFile> FOwnUserIni;
  std::unique_ptr<TCustomIniFile> FProgIni;
};

// "$1F", "0x1f", "-12", " 7 " are integers; "", "12a", "99999999999" are not.
bool TryParseIniInteger(const std::u16string& Text, int32_t& Value);
