#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One ini file: sections of keys with text values. The settings layer
// implements it on its storage (QSettings in ini format); tests on a map.
//
// Reads never throw. WriteString, EraseSection and UpdateFile raise an
// exception derived from std::exception when the file cannot be changed;
// an implementation may keep changes in memory until UpdateFile, which must
// then report a failure to write them.
class TCustomIniFile {
 public:
  virtual ~TCustomIniFile() = default;

  // UTF-8 path of the file.
  virtual std::string FileName() const = 0;
  virtual bool SectionExists(const std::u16string& Section) const = 0;
  // The keys of the section in the file's order; empty when it is missing.
  virtual std::vector<std::u16string> ReadSection(const std::u16string& Section) const = 0;
  // The value of exactly this key (letter case as given), Default if none.
  virtual std::u16string ReadString(const std::u16string& Section, const std::u16string& Ident,
                                    const std::u16string& Default) const = 0;
  virtual void WriteString(const std::u16string& Section, const std::u16string& Ident,
                           const std::u16string& Value) = 0;
  virtual void EraseSection(const std::u16string& Section) = 0;
  // Writes pending changes to the storage device.
  virtual void UpdateFile() = 0;
};
