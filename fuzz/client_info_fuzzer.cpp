// Decodes the contents of an information answer as a client record. An
// accepted record must stay within the input and survive writing and reading
// back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/memory_stream.h"
#include "servermanager/core/client_info.h"

namespace {

bool SameRecord(const TClientInfo& A, const TClientInfo& B) {
  // CPUSpeed is compared bit for bit: it travels as the same 8 bytes.
  const double a = A.CPUSpeed();
  const double b = B.CPUSpeed();
  return A.IPAddress() == B.IPAddress() && A.IPPort() == B.IPPort() && A.Name() == B.Name() &&
         A.ExeLocation() == B.ExeLocation() && A.CurrentJob() == B.CurrentJob() &&
         A.CurrentJobPos() == B.CurrentJobPos() && A.JobQueueLength() == B.JobQueueLength() &&
         A.NrJobsDone() == B.NrJobsDone() && A.AverageJobDuration() == B.AverageJobDuration() &&
         std::memcmp(&a, &b, sizeof a) == 0 && A.OSVersion() == B.OSVersion() &&
         A.NrCores() == B.NrCores();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemoryStream contents(std::vector<uint8_t>(Data, Data + Size));
  TClientInfo info;
  if (!info.ReadFromStream(contents)) return 0;
  if (contents.Position() > contents.Size()) __builtin_trap();

  TMemoryStream encoded;
  info.WriteToStream(encoded);
  encoded.SetPosition(0);
  TClientInfo decoded;
  if (!decoded.ReadFromStream(encoded) || encoded.Position() != encoded.Size() ||
      !SameRecord(info, decoded))
    __builtin_trap();
  return 0;
}
