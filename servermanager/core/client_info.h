#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "servermanager/core/bin_streamable_object.h"

// What Ostrel knows of one calculation client; a client sends it as the
// contents of an information answer. Byte layout (no header; strings in wide
// form, integers 4 bytes, the float 8 bytes, little-endian):
//   IPAddress, IPPort, Name, ExeLocation, CurrentJob, CurrentJobPos,
//   JobQueueLength, NrJobsDone, AverageJobDuration, CPUSpeed (double),
//   NrCores, OSVersion, end marker (the string CR LF).
class TClientInfo : public TBinStreamableObject {
 public:
  static constexpr int32_t kNoPort = -1;

  // A record describing this machine: Name "<computer>:<user>", CPUSpeed,
  // OSVersion and NrCores from the process-wide machine values, IPPort -1,
  // everything else empty or 0.
  TClientInfo();

  const std::u16string& IPAddress() const { return FIPAddress; }
  void SetIPAddress(const std::u16string& Value) { FIPAddress = Value; }
  int32_t IPPort() const { return FIPPort; }
  void SetIPPort(int32_t Value) { FIPPort = Value; }
  const std::u16string& Name() const { return FName; }
  const std::u16string& ExeLocation() const { return FExeLocation; }
  void SetExeLocation(const std::u16string& Value) { FExeLocation = Value; }
  const std::u16string& CurrentJob() const { return FCurrentJob; }
  void SetCurrentJob(const std::u16string& Value) { FCurrentJob = Value; }
  int32_t CurrentJobPos() const { return FCurrentJobPos; }
  void SetCurrentJobPos(int32_t Value) { FCurrentJobPos = Value; }
  int32_t JobQueueLength() const { return FJobQueueLength; }
  void SetJobQueueLength(int32_t Value) { FJobQueueLength = Value; }
  int32_t NrJobsDone() const { return FNrJobsDone; }
  void SetNrJobsDone(int32_t Value) { FNrJobsDone = Value; }
  int32_t AverageJobDuration() const { return FAverageJobDuration; }
  void SetAverageJobDuration(int32_t Value) { FAverageJobDuration = Value; }
  // Processor clock, MHz.
  double CPUSpeed() const { return FCPUSpeed; }
  const std::u16string& OSVersion() const { return FOSVersion; }
  // Usable processor cores.
  int32_t NrCores() const { return FNrCores; }

  // The machine fields are read-only for Ostrel, which only learns them from
  // the stream; a client (or a simulated one) that describes another machine
  // than the one it runs on sets them here.
  void SetName(const std::u16string& Value) { FName = Value; }
  void SetCPUSpeed(double Value) { FCPUSpeed = Value; }
  void SetOSVersion(const std::u16string& Value) { FOSVersion = Value; }
  void SetNrCores(int32_t Value) { FNrCores = Value; }

  // CPUSpeed x NrCores: the computing capacity the client list orders by.
  double Capacity() const;

  // Writes the 12 fields and the end marker.
  void WriteToStream(TStream& AStream) override;
  // Reads the 12 fields into this record; true only when the end marker
  // follows and nothing went wrong. Never throws. Fields read before a fault
  // keep their new values; the fields from the fault on are left as they
  // were. A CPUSpeed that is not a finite number counts as a fault.
  bool ReadFromStream(TStream& AStream) override;

  // A new record written and read back through a memory stream.
  std::unique_ptr<TClientInfo> Clone();

 private:
  std::u16string FIPAddress;
  int32_t FIPPort = kNoPort;
  std::u16string FName;
  std::u16string FExeLocation;
  std::u16string FCurrentJob;
  int32_t FCurrentJobPos = 0;
  int32_t FJobQueueLength = 0;
  int32_t FNrJobsDone = 0;
  int32_t FAverageJobDuration = 0;
  double FCPUSpeed = 0;
  std::u16string FOSVersion;
  int32_t FNrCores = 0;
};
