#pragma once

#include <cstdint>
#include <string>

#include "servermanager/core/bin_streamable_object.h"

// The number the next created server file takes as its FileID. One counter
// per process: the first file gets 1, the next 2, and so on.
int32_t NextFileID();

// A small file by which a process of the product tells where it can be
// reached. Byte layout: header "Mirtale" + version 2, OwnerName, OwnerIP,
// OwnerPort (int32), FileID (int32); nothing follows.
class TBaseServerFile : public TBinStreamableObject {
 public:
  static constexpr int32_t kFormatVersion = 2;
  static constexpr char16_t kHeaderID[] = u"Mirtale";

  // OwnerName is this process's user name; FileID the next file number.
  TBaseServerFile(const std::u16string& IPAddress, int32_t PortNo);

  const std::u16string& OwnerName() const { return FOwnerName; }
  const std::u16string& OwnerIP() const { return FOwnerIP; }
  int32_t OwnerPort() const { return FOwnerPort; }
  int32_t FileID() const { return FFileID; }

  void WriteToStream(TStream& AStream) override;
  // False (nothing changed) for another identifier or version; otherwise
  // reads the four fields and returns whether all could be read. Never
  // throws.
  bool ReadFromStream(TStream& AStream) override;

 private:
  std::u16string FOwnerName;
  std::u16string FOwnerIP;
  int32_t FOwnerPort;
  int32_t FFileID;
};
