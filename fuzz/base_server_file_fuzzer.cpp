// Reads a server file (the form of a client's registration file) from
// arbitrary bytes, directly and through ReadClientFile. Both must agree, and
// an accepted file must survive writing and reading back unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/memory_stream.h"
#include "servermanager/core/base_server_file.h"
#include "servermanager/core/client_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMemoryStream file(std::vector<uint8_t>(Data, Data + Size));
  TBaseServerFile server(u"", 0);
  const bool accepted = server.ReadFromStream(file);
  TMemoryStream registration(std::vector<uint8_t>(Data, Data + Size));
  if ((ReadClientFile(registration) != nullptr) != accepted) __builtin_trap();
  if (!accepted) return 0;
  if (file.Position() > file.Size()) __builtin_trap();

  TMemoryStream encoded;
  server.WriteToStream(encoded);
  encoded.SetPosition(0);
  TBaseServerFile decoded(u"", 0);
  if (!decoded.ReadFromStream(encoded) || encoded.Position() != encoded.Size() ||
      decoded.OwnerName() != server.OwnerName() || decoded.OwnerIP() != server.OwnerIP() ||
      decoded.OwnerPort() != server.OwnerPort() || decoded.FileID() != server.FileID())
    __builtin_trap();
  return 0;
}
