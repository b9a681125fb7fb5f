#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "lib/stream.h"

// Kind of a UDP message; the ordinal is what travels on the wire. A received
// message may carry any value 0..255, so values beyond umtNotify occur and
// mean "unknown kind".
enum class TUDPMessageType : uint8_t {
  umtPing = 0,     // kind of a freshly created message; Ostrel sends none
  umtEcho = 1,     // not sent or handled by Ostrel
  umtRequest = 2,  // request for client information ("Client_Info")
  umtInfo = 3,     // information answer
  umtCancel = 4,   // not sent or handled by Ostrel
  umtCommand = 5,  // command to a client ("Restart", "Shut_Down")
  umtNotify = 6,   // not sent or handled by Ostrel
};

// The value the next created TUDPMessage takes as its MessageID. One counter
// per process, starting at a random value (so that a ReplyID cannot be guessed); every created
// message (also one made only to decode a datagram or to hold a clone) takes a number and advances
// it. It wraps from the largest 32-bit value to the smallest.
int32_t NextMessageID();
// A number drawn from the kernel's cryptographic random source, for a
// request whose answer must not be guessable.
int32_t RandomMessageID();

// One message between Ostrel and a calculation client; one message per
// datagram. Wire layout (little-endian, strings as the binary streamer writes
// them in wide form):
//   header "KX_UDP" + version 2 (always the same 24 bytes),
//   SenderIP, SenderPort, SenderName, MsgType (int32), MessageID, MsgParam,
//   ReplyID, contents length N (int32), then N bytes of contents.
class TUDPMessage {
 public:
  static constexpr int32_t kFormatVersion = 2;
  static constexpr char16_t kHeaderID[] = u"KX_UDP";
  static constexpr char16_t kDefaultSenderIP[] = u"empty";
  static constexpr int32_t kNoPort = -1;
  static constexpr char16_t kDefaultParam[] = u"EMPTY";
  static constexpr int32_t kNoReply = -1;
  // The largest datagram that is ever sent or accepted, in bytes.
  static constexpr int32_t kMaxDatagramSize = 8192;

  // A new message: SenderIP "empty", SenderPort -1, SenderName
  // "<computer>:<user>" of this process, kind umtPing, the next MessageID,
  // parameter "EMPTY", empty contents, ReplyID -1.
  TUDPMessage();
  // The same with the number given (a request's unguessable number); the
  // counter still advances.
  explicit TUDPMessage(int32_t MessageID);
  virtual ~TUDPMessage();
  TUDPMessage(const TUDPMessage&) = delete;
  TUDPMessage& operator=(const TUDPMessage&) = delete;

  const std::u16string& SenderIP() const { return FSenderIP; }
  void SetSenderIP(const std::u16string& Value) { FSenderIP = Value; }
  int32_t SenderPort() const { return FSenderPort; }
  void SetSenderPort(int32_t Value) { FSenderPort = Value; }
  const std::u16string& SenderName() const { return FSenderName; }
  TUDPMessageType MsgType() const { return FMsgType; }
  void SetMsgType(TUDPMessageType Value) { FMsgType = Value; }
  int32_t MessageID() const { return FMessageID; }
  const std::u16string& MsgParam() const { return FMsgParam; }
  void SetMsgParam(const std::u16string& Value) { FMsgParam = Value; }
  // The payload; its bytes are written and read by the user of the message.
  TMemoryStream& MsgContents() { return *FMsgContents; }
  const TMemoryStream& MsgContents() const { return *FMsgContents; }
  int32_t ReplyID() const { return FReplyID; }
  void SetReplyID(int32_t Value) { FReplyID = Value; }

  // A copy made by writing this message and reading it back: equal in every
  // field, MessageID included, with its own copy of the contents (positioned
  // at 0). Still takes a number from the counter.
  std::unique_ptr<TUDPMessage> Clone();

  // Writes the message at the stream's current position.
  void WriteToStream(TStream& AStream);
  // Decodes one message from the stream's current position. Never throws.
  // False when the header or version does not match (nothing changed), when
  // a field cannot be decoded (the fields read before it keep their new
  // values, the rest are unchanged), or when the contents length is negative
  // or larger than what is left of the stream (contents left empty).
  bool ReadFromStream(TStream& AStream);

 private:
  TBinaryStreamer FStreamer;
  std::u16string FSenderIP;
  int32_t FSenderPort = kNoPort;
  std::u16string FSenderName;
  TUDPMessageType FMsgType = TUDPMessageType::umtPing;
  int32_t FMessageID = 0;
  std::u16string FMsgParam;
  std::unique_ptr<TMemoryStream> FMsgContents;
  int32_t FReplyID = kNoReply;
};

// A new message of kind AType with parameter AParam (an empty AParam gives
// an empty parameter, not "EMPTY").
std::unique_ptr<TUDPMessage> CreateUDPMessage(TUDPMessageType AType, const std::u16string& AParam);
// The same with the MessageID given.
std::unique_ptr<TUDPMessage> CreateUDPMessage(TUDPMessageType AType, const std::u16string& AParam,
                                              int32_t MessageID);
