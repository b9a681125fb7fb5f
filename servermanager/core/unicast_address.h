#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Why a registered endpoint is not one client's address.
enum class TEndpointRefusal {
  erNone,
  erNotDottedQuad,   // anything but four decimal numbers (127.1, 0x7f.0.0.1, 2130706433, names)
  erThisNetwork,     // 0.0.0.0/8
  erMulticast,       // 224.0.0.0/4
  erReserved,        // 240.0.0.0/4, 255.255.255.255 among them
  erLocalBroadcast,  // the broadcast address of a local interface's subnet
  erPort,            // a port outside 1..65535
};

// The one spelling of an IPv4 address that names one machine: inet_pton's
// dotted quad, returned in that canonical text. Empty for any other text.
std::optional<std::u16string> CanonicalDottedQuad(const std::u16string& Text);

// Whether Address:Port may be asked and commanded as one client: a
// dotted-quad unicast IPv4 address (LocalBroadcasts holds the broadcast
// addresses of the local subnets, dotted) and a port in 1..65535.
TEndpointRefusal CheckClientEndpoint(const std::u16string& Address, int32_t Port,
                                     const std::vector<std::u16string>& LocalBroadcasts);

// The refusal in words, for the log (English, as the network log lines).
const char* RefusalText(TEndpointRefusal Refusal);
