#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "servermanager/core/udp_message.h"

// A message that waits for something (an answer, a retry), with the endpoint
// it went to. Owns its message.
class TUDPMessageInfo {
 public:
  // Takes ownership of AMsg (which must not be null).
  TUDPMessageInfo(const std::u16string& ADestIP, int32_t ADestPort,
                  std::unique_ptr<TUDPMessage> AMsg);
  TUDPMessageInfo(const TUDPMessageInfo&) = delete;
  TUDPMessageInfo& operator=(const TUDPMessageInfo&) = delete;

  const std::u16string& DestIP() const { return FDestIP; }
  int32_t DestPort() const { return FDestPort; }
  // 0 when created; nothing in Ostrel changes it.
  int32_t NrSendAttempts() const { return FNrSendAttempts; }
  TUDPMessage& Msg() { return *FMsg; }
  const TUDPMessage& Msg() const { return *FMsg; }

  // Same destination, a copy of the message made by writing and reading it,
  // NrSendAttempts 0.
  std::unique_ptr<TUDPMessageInfo> Clone() const;

 private:
  std::u16string FDestIP;
  int32_t FDestPort;
  int32_t FNrSendAttempts = 0;
  std::unique_ptr<TUDPMessage> FMsg;
};
