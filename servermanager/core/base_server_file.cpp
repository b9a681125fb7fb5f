#include "servermanager/core/base_server_file.h"

#include <atomic>
#include <utility>

#include "servermanager/core/local_machine.h"

namespace {

std::atomic<int32_t> GNextFileID{1};

}  // namespace

int32_t NextFileID() {
  return GNextFileID.load();
}

TBaseServerFile::TBaseServerFile(const std::u16string& IPAddress, int32_t PortNo)
    : FOwnerName(LocalUserName()),
      FOwnerIP(IPAddress),
      FOwnerPort(PortNo),
      FFileID(GNextFileID.fetch_add(1)) {}

void TBaseServerFile::WriteToStream(TStream& AStream) {
  TBinStreamableObject::WriteToStream(AStream);
  TBinaryStreamer& s = Streamer();
  s.WriteHeader(kHeaderID, kFormatVersion);
  s.SetStreamString(FOwnerName);
  s.SetStreamString(FOwnerIP);
  s.SetStreamInteger(FOwnerPort);
  s.SetStreamInteger(FFileID);
}

bool TBaseServerFile::ReadFromStream(TStream& AStream) {
  TBinStreamableObject::ReadFromStream(AStream);
  TBinaryStreamer& s = Streamer();
  int32_t version = -1;
  if (!s.ReadHeader(kHeaderID, version) || version != kFormatVersion) return false;
  // The fields are taken only when all of them could be read: a damaged
  // file must not name a half-read endpoint.
  std::u16string name = s.StreamString();
  std::u16string ip = s.StreamString();
  const int32_t port = s.StreamInteger();
  const int32_t id = s.StreamInteger();
  if (s.ErrorEncountered()) return false;
  FOwnerName = std::move(name);
  FOwnerIP = std::move(ip);
  FOwnerPort = port;
  FFileID = id;
  return true;
}
