/*
 * Ties one owned message to the endpoint it went to; copying goes through TUDPMessage::Clone, so
 * each clone also advances the process-wide message counter.
 */
#include "servermanager/core/udp_message_info.h"

#include <stdexcept>
#include <utility>

TUDPMessageInfo::TUDPMessageInfo(const std::u16string& ADestIP, int32_t ADestPort,
                                 std::unique_ptr<TUDPMessage> AMsg)
    : FDestIP(ADestIP), FDestPort(ADestPort), FMsg(std::move(AMsg)) {
  if (!FMsg) throw std::invalid_argument("TUDPMessageInfo needs a message");
}

std::unique_ptr<TUDPMessageInfo> TUDPMessageInfo::Clone() const {
  return std::make_unique<TUDPMessageInfo>(FDestIP, FDestPort, FMsg->Clone());
}
