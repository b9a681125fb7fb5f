/*
 * Decides whether a text and a port name one IPv4 machine that may be treated as a client.
 * CheckClientEndpoint has CanonicalDottedQuad settle the spelling, then judges the first byte, the
 * local broadcast addresses and last the port. The first test that fails gives the refusal, which
 * RefusalText puts into words.
 */
#include "servermanager/core/unicast_address.h"

#include <arpa/inet.h>

#include <algorithm>

#include "lib/text.h"

namespace {

constexpr int32_t kHighestPort = 65535;

}  // namespace

std::optional<std::u16string> CanonicalDottedQuad(const std::u16string& Text) {
  // inet_pton (unlike inet_aton) takes exactly four decimal parts, with no
  // hexadecimal, octal or shortened forms.
  const std::string bytes = ToUtf8(Text);
  in_addr address{};
  // c_str() ends at the first NUL, so inet_pton would accept a valid address with a NUL and more
  // text behind it; the comparison of the whole string further down refuses that.
  if (bytes.size() > INET_ADDRSTRLEN || inet_pton(AF_INET, bytes.c_str(), &address) != 1)
    return std::nullopt;
  char canonical[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address, canonical, sizeof(canonical));
  // "127.000.0.1" is read by some libraries as octal: only the canonical
  // spelling itself counts.
  if (bytes != canonical) return std::nullopt;
  return FromUtf8(canonical);
}

TEndpointRefusal CheckClientEndpoint(const std::u16string& Address, int32_t Port,
                                     const std::vector<std::u16string>& LocalBroadcasts) {
  const std::optional<std::u16string> canonical = CanonicalDottedQuad(Address);
  if (!canonical) return TEndpointRefusal::erNotDottedQuad;
  in_addr address{};
  inet_pton(AF_INET, ToUtf8(*canonical).c_str(), &address);
  const uint32_t value = ntohl(address.s_addr);
  const uint32_t first = value >> 24;
  if (first == 0) return TEndpointRefusal::erThisNetwork;
  if (first >= 224 && first <= 239) return TEndpointRefusal::erMulticast;
  if (first >= 240) return TEndpointRefusal::erReserved;
  // Compared as text, so an entry of LocalBroadcasts matches only in the canonical spelling.
  if (std::find(LocalBroadcasts.begin(), LocalBroadcasts.end(), *canonical) !=
      LocalBroadcasts.end())
    return TEndpointRefusal::erLocalBroadcast;
  if (Port < 1 || Port > kHighestPort) return TEndpointRefusal::erPort;
  return TEndpointRefusal::erNone;
}

const char* RefusalText(TEndpointRefusal Refusal) {
  switch (Refusal) {
    case TEndpointRefusal::erNone:
      return "";
    case TEndpointRefusal::erNotDottedQuad:
      return "not a dotted-quad IPv4 address";
    case TEndpointRefusal::erThisNetwork:
      return "an address of 0.0.0.0/8";
    case TEndpointRefusal::erMulticast:
      return "a multicast address";
    case TEndpointRefusal::erReserved:
      return "a reserved or the limited broadcast address";
    case TEndpointRefusal::erLocalBroadcast:
      return "the broadcast address of a local subnet";
    case TEndpointRefusal::erPort:
      return "a port outside 1..65535";
  }
  // Reached only by a value outside the enumeration; without a default label a compiler can warn
  // about an enumerator that has no text.
  return "";
}
