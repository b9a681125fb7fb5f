#include "servermanager/core/udp_message.h"

#include <sys/random.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <stdexcept>
#include <utility>

#include "lib/stream_errors.h"
#include "servermanager/core/local_machine.h"

namespace {

// A random first number: an answer is tied to its request by the request's
// number, so a host that never saw the request must not guess it.
int32_t RandomFirstMessageID() {
  std::random_device source;
  return static_cast<int32_t>(static_cast<uint32_t>(source()));
}

// Process-wide message numbering; atomic so that a client simulator with
// several threads cannot hand out one number twice. fetch_add wraps.
std::atomic<int32_t> GNextMessageID{RandomFirstMessageID()};

}  // namespace

int32_t NextMessageID() {
  return GNextMessageID.load();
}

TUDPMessage::TUDPMessage()
    : FSenderIP(kDefaultSenderIP),
      FSenderName(LocalSenderName()),
      FMessageID(GNextMessageID.fetch_add(1)),
      FMsgParam(kDefaultParam),
      FMsgContents(std::make_unique<TMemoryStream>()) {}

TUDPMessage::TUDPMessage(int32_t MessageID) : TUDPMessage() {
  FMessageID = MessageID;
}

TUDPMessage::~TUDPMessage() = default;

int32_t RandomMessageID() {
  // The kernel's cryptographic source: one observed request says nothing
  // about the number of the next.
  int32_t value = 0;
  auto* bytes = reinterpret_cast<char*>(&value);
  size_t got = 0;
  while (got < sizeof(value)) {
    const ssize_t n = getrandom(bytes + got, sizeof(value) - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("getrandom failed");
    }
    got += static_cast<size_t>(n);
  }
  return value;
}

std::unique_ptr<TUDPMessage> TUDPMessage::Clone() {
  TMemoryStream buffer;
  WriteToStream(buffer);
  buffer.SetPosition(0);
  auto copy = std::make_unique<TUDPMessage>();
  copy->ReadFromStream(buffer);
  return copy;
}

void TUDPMessage::WriteToStream(TStream& AStream) {
  FStreamer.StartStreaming(&AStream);
  FStreamer.WriteHeader(kHeaderID, kFormatVersion);
  FStreamer.SetStreamString(FSenderIP);
  FStreamer.SetStreamInteger(FSenderPort);
  FStreamer.SetStreamString(FSenderName);
  FStreamer.SetStreamInteger(static_cast<int32_t>(FMsgType));
  FStreamer.SetStreamInteger(FMessageID);
  FStreamer.SetStreamString(FMsgParam);
  FStreamer.SetStreamInteger(FReplyID);
  const int64_t size = FMsgContents->Size();
  FStreamer.SetStreamInteger(static_cast<int32_t>(size));
  if (size > 0) {
    AStream.WriteBuffer(FMsgContents->Memory(), static_cast<int32_t>(size));
  }
}

bool TUDPMessage::ReadFromStream(TStream& AStream) {
  FStreamer.StartStreaming(&AStream);
  int32_t version = -1;
  if (!FStreamer.ReadHeader(kHeaderID, version) || version != kFormatVersion) return false;

  // Each field is taken only while nothing has gone wrong, so a damaged
  // datagram changes the fields before the damage and no others.
  auto intact = [this] { return !FStreamer.ErrorEncountered(); };
  std::u16string text = FStreamer.StreamString();
  if (intact()) FSenderIP = std::move(text);
  int32_t number = FStreamer.StreamInteger();
  if (intact()) FSenderPort = number;
  text = FStreamer.StreamString();
  if (intact()) FSenderName = std::move(text);
  number = FStreamer.StreamInteger();
  // The kind is one byte in memory: only the low byte of the wire value stays.
  if (intact()) FMsgType = static_cast<TUDPMessageType>(static_cast<uint32_t>(number) & 0xFFu);
  number = FStreamer.StreamInteger();
  if (intact()) FMessageID = number;
  text = FStreamer.StreamString();
  if (intact()) FMsgParam = std::move(text);
  number = FStreamer.StreamInteger();
  if (intact()) FReplyID = number;
  const int32_t length = FStreamer.StreamInteger();

  FMsgContents->Clear();
  if (!intact()) return false;
  // A length beyond the bytes that are left is damage, not a reason to
  // allocate or to read past the datagram.
  const int64_t left = AStream.Size() - AStream.Position();
  if (length < 0 || length > left) return false;
  if (length > 0) {
    try {
      FMsgContents->CopyFrom(AStream, length);
    } catch (const EStreamError&) {
      // The stream gave less than it said it held.
      FMsgContents->Clear();
      return false;
    }
  }
  FMsgContents->SetPosition(0);
  return FMsgContents->Size() == length;
}

std::unique_ptr<TUDPMessage> CreateUDPMessage(TUDPMessageType AType, const std::u16string& AParam) {
  auto msg = std::make_unique<TUDPMessage>();
  msg->SetMsgType(AType);
  msg->SetMsgParam(AParam);
  return msg;
}

std::unique_ptr<TUDPMessage> CreateUDPMessage(TUDPMessageType AType, const std::u16string& AParam,
                                              int32_t MessageID) {
  auto msg = std::make_unique<TUDPMessage>(MessageID);
  msg->SetMsgType(AType);
  msg->SetMsgParam(AParam);
  return msg;
}
