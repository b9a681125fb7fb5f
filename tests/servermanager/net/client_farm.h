#pragma once

#include <QHostAddress>
#include <string>

#include "servermanager/sim/client_simulator.h"

namespace loopback {

// The options of one simulator socket that answers as Count clients: First
// and the Count - 1 loopback addresses after it, each registered in Share.
inline TClientSimulator::TOptions FarmOptions(const std::string& Share, const char* First,
                                              int Count) {
  TClientSimulator::TOptions options;
  options.ShareDir = Share;
  options.Name = u"Farm";
  options.Address = QHostAddress(QString::fromLatin1(First));
  options.BindAddress = QHostAddress(QHostAddress::AnyIPv4);
  for (int i = 1; i < Count; ++i)
    options.MoreAddresses.emplace_back(options.Address.toIPv4Address() + static_cast<quint32>(i));
  return options;
}

}  // namespace loopback
