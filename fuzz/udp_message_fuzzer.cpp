// Decodes a datagram as a UDP message. Whatever is accepted must keep its
// contents within the datagram and survive encoding and decoding unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/memory_stream.h"
#include "servermanager/core/udp_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Longer inputs are skipped, not counted as failures.
  if (Size > static_cast<size_t>(TUDPMessage::kMaxDatagramSize)) return 0;
  TMemoryStream datagram(std::vector<uint8_t>(Data, Data + Size));
  TUDPMessage message;
  if (!message.ReadFromStream(datagram)) return 0;
  // Bytes left over behind the message are tolerated here; only reading past the end is a fault.
  if (message.MsgContents().Size() > static_cast<int64_t>(Size) ||
      datagram.Position() > datagram.Size())
    __builtin_trap();

  TMemoryStream encoded;
  message.WriteToStream(encoded);
  // Writing leaves the position at the end, so the decoder needs it back at the start.
  encoded.SetPosition(0);
  TUDPMessage decoded;
  // Stricter than for the input: an encoded message must be read to its last byte.
  if (!decoded.ReadFromStream(encoded) || encoded.Position() != encoded.Size()) __builtin_trap();
  // Compares fields, not the encoded bytes with the input, which may differ.
  if (decoded.SenderIP() != message.SenderIP() || decoded.SenderPort() != message.SenderPort() ||
      decoded.SenderName() != message.SenderName() || decoded.MsgType() != message.MsgType() ||
      decoded.MessageID() != message.MessageID() || decoded.MsgParam() != message.MsgParam() ||
      decoded.ReplyID() != message.ReplyID() ||
      decoded.MsgContents().Bytes() != message.MsgContents().Bytes())
    __builtin_trap();
  return 0;
}
