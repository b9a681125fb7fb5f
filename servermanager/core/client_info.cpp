#include "servermanager/core/client_info.h"

#include <cmath>
#include <utility>

#include "lib/memory_stream.h"
#include "servermanager/core/local_machine.h"

TClientInfo::TClientInfo()
    : FName(LocalSenderName()),
      FCPUSpeed(CachedCPUSpeed()),
      FOSVersion(CachedOSVersion()),
      FNrCores(LocalCoreCount()) {}

double TClientInfo::Capacity() const {
  return FCPUSpeed * static_cast<double>(FNrCores);
}

void TClientInfo::WriteToStream(TStream& AStream) {
  TBinStreamableObject::WriteToStream(AStream);
  TBinaryStreamer& s = Streamer();
  s.SetStreamString(FIPAddress);
  s.SetStreamInteger(FIPPort);
  s.SetStreamString(FName);
  s.SetStreamString(FExeLocation);
  s.SetStreamString(FCurrentJob);
  s.SetStreamInteger(FCurrentJobPos);
  s.SetStreamInteger(FJobQueueLength);
  s.SetStreamInteger(FNrJobsDone);
  s.SetStreamInteger(FAverageJobDuration);
  s.SetStreamDouble(FCPUSpeed);
  s.SetStreamInteger(FNrCores);
  s.SetStreamString(FOSVersion);
  s.WriteEndMarker();
}

bool TClientInfo::ReadFromStream(TStream& AStream) {
  TBinStreamableObject::ReadFromStream(AStream);
  TBinaryStreamer& s = Streamer();
  // Once a field fails the rest of the stream is not trusted: the record
  // keeps what it read before the fault and nothing after it.
  bool intact = true;
  auto text = [&](std::u16string& field) {
    if (!intact) return;
    std::u16string value = s.StreamString();
    intact = !s.ErrorEncountered();
    if (intact) field = std::move(value);
  };
  auto number = [&](int32_t& field) {
    if (!intact) return;
    const int32_t value = s.StreamInteger();
    intact = !s.ErrorEncountered();
    if (intact) field = value;
  };
  text(FIPAddress);
  number(FIPPort);
  text(FName);
  text(FExeLocation);
  text(FCurrentJob);
  number(FCurrentJobPos);
  number(FJobQueueLength);
  number(FNrJobsDone);
  number(FAverageJobDuration);
  if (intact) {
    const double speed = s.StreamDouble();
    // A clock that is not a finite number cannot be ordered or shown.
    intact = !s.ErrorEncountered() && std::isfinite(speed);
    if (intact) FCPUSpeed = speed;
  }
  number(FNrCores);
  text(FOSVersion);
  return intact && s.ReadEndMarker();
}

std::unique_ptr<TClientInfo> TClientInfo::Clone() {
  TMemoryStream buffer;
  WriteToStream(buffer);
  buffer.SetPosition(0);
  auto copy = std::make_unique<TClientInfo>();
  copy->ReadFromStream(buffer);
  return copy;
}
