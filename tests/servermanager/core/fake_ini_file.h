#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "servermanager/core/custom_ini_file.h"

namespace smtest {

// The stored contents of one ini file: sections of keys in insertion order.
struct TFakeDisk {
  std::map<std::u16string, std::vector<std::pair<std::u16string, std::u16string>>> Sections;
  bool ReadOnly = false;  // writes and flushes raise
  int Flushes = 0;
};

// An ini file on a TFakeDisk; changes reach the disk at once, and a read-only
// disk makes every change raise.
class TFakeIniFile : public TCustomIniFile {
 public:
  TFakeIniFile(std::string Name, std::shared_ptr<TFakeDisk> Disk)
      : FName(std::move(Name)), FDisk(std::move(Disk)) {}

  std::string FileName() const override { return FName; }
  bool SectionExists(const std::u16string& Section) const override {
    return FDisk->Sections.count(Section) != 0;
  }
  std::vector<std::u16string> ReadSection(const std::u16string& Section) const override {
    std::vector<std::u16string> keys;
    auto it = FDisk->Sections.find(Section);
    if (it != FDisk->Sections.end()) {
      for (const auto& kv : it->second) keys.push_back(kv.first);
    }
    return keys;
  }
  std::u16string ReadString(const std::u16string& Section, const std::u16string& Ident,
                            const std::u16string& Default) const override {
    auto it = FDisk->Sections.find(Section);
    if (it == FDisk->Sections.end()) return Default;
    for (const auto& kv : it->second) {
      if (kv.first == Ident) return kv.second;
    }
    return Default;
  }
  void WriteString(const std::u16string& Section, const std::u16string& Ident,
                   const std::u16string& Value) override {
    Check();
    auto& keys = FDisk->Sections[Section];
    for (auto& kv : keys) {
      if (kv.first == Ident) {
        kv.second = Value;
        return;
      }
    }
    keys.emplace_back(Ident, Value);
  }
  void EraseSection(const std::u16string& Section) override {
    Check();
    FDisk->Sections.erase(Section);
  }
  void UpdateFile() override {
    Check();
    ++FDisk->Flushes;
  }

 private:
  void Check() const {
    if (FDisk->ReadOnly) throw std::runtime_error("read-only: " + FName);
  }
  std::string FName;
  std::shared_ptr<TFakeDisk> FDisk;
};

}  // namespace smtest
