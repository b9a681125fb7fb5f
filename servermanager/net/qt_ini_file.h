#pragma once

#include <QSettings>
#include <memory>
#include <string>

#include "servermanager/core/ini_files.h"

// One ini file on QSettings in ini format. Changes are kept by QSettings and
// written by UpdateFile, which raises when they could not be written.
class TQtIniFile : public TCustomIniFile {
 public:
  // FileName is UTF-8; the file need not exist yet.
  explicit TQtIniFile(const std::string& FileName);

  std::string FileName() const override { return FFileName; }
  bool SectionExists(const std::u16string& Section) const override;
  std::vector<std::u16string> ReadSection(const std::u16string& Section) const override;
  std::u16string ReadString(const std::u16string& Section, const std::u16string& Ident,
                            const std::u16string& Default) const override;
  // Raises std::runtime_error when the file is not writable.
  void WriteString(const std::u16string& Section, const std::u16string& Ident,
                   const std::u16string& Value) override;
  void EraseSection(const std::u16string& Section) override;
  // Raises std::runtime_error when the changes could not be written.
  void UpdateFile() override;

 private:
  void CheckWritable() const;

  std::string FFileName;
  // mutable: QSettings' readers are not const (they may reload the file).
  mutable QSettings FSettings;
};

// The program's ini pair: "<program>.INI" in the program directory (else in
// the program temp directory) and in the per-user directory. Raises
// EIniFilesError when no program file can be written.
std::unique_ptr<TIniFiles> CreateProgramIniFiles();
// The places CreateProgramIniFiles tries, for this process.
TIniFileLocations ProgramIniFileLocations();
// The program file's name without directory and extension.
std::string ProgramBaseName();
