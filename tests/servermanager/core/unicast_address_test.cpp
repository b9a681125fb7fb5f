/*
 * Checks which address and port pairs may name a client: the address must be one unicast host in
 * canonical dotted form and the port must lie in 1 to 65535. A table pairs each input with the
 * expected reason for refusal, and a second test covers the spelling check alone.
 */
#include "servermanager/core/unicast_address.h"

#include <gtest/gtest.h>

namespace {

// Passed to each check as the local broadcast addresses. They look like ordinary hosts, so only
// this list gets them refused.
const std::vector<std::u16string> kBroadcasts = {u"192.168.7.255", u"10.250.0.255"};

TEST(UnicastAddress, OnlyOneUnicastDottedQuadAndAPortOfOneTo65535NameAClient) {
  struct TCase {
    std::u16string Address;
    int32_t Port;
    TEndpointRefusal Expected;
  };
  // Rows go by reason: accepted, badly spelled, then by address range, then port. Ports 1 and
  // 65535 are the accepted ends, with 0 and 65536 just outside. Spellings such as "127.1" or a
  // leading zero are refused even where they could be read as an address.
  const TCase cases[] = {
      {u"127.0.0.1", 20000, TEndpointRefusal::erNone},
      {u"192.168.7.12", 1, TEndpointRefusal::erNone},
      {u"223.255.255.254", 65535, TEndpointRefusal::erNone},
      {u"127.1", 20000, TEndpointRefusal::erNotDottedQuad},
      {u"0x7f.0.0.1", 20000, TEndpointRefusal::erNotDottedQuad},
      {u"2130706433", 20000, TEndpointRefusal::erNotDottedQuad},
      {u"0177.0.0.1", 20000, TEndpointRefusal::erNotDottedQuad},
      {u"127.0.0.01", 20000, TEndpointRefusal::erNotDottedQuad},
      {u"127.0.0.1 ", 20000, TEndpointRefusal::erNotDottedQuad},
      {u"127.0.0.256", 20000, TEndpointRefusal::erNotDottedQuad},
      {u"::1", 20000, TEndpointRefusal::erNotDottedQuad},
      {u"", 20000, TEndpointRefusal::erNotDottedQuad},
      {u"calc-host", 20000, TEndpointRefusal::erNotDottedQuad},
      {u"0.0.0.0", 20000, TEndpointRefusal::erThisNetwork},
      {u"0.255.1.1", 20000, TEndpointRefusal::erThisNetwork},
      {u"224.0.0.1", 20000, TEndpointRefusal::erMulticast},
      {u"239.255.255.255", 20000, TEndpointRefusal::erMulticast},
      {u"240.0.0.1", 20000, TEndpointRefusal::erReserved},
      {u"255.255.255.255", 20000, TEndpointRefusal::erReserved},
      {u"10.250.0.255", 20000, TEndpointRefusal::erLocalBroadcast},
      {u"192.168.7.255", 20000, TEndpointRefusal::erLocalBroadcast},
      {u"192.168.8.255", 20000, TEndpointRefusal::erNone},  // not a local subnet's
      {u"127.0.0.1", 0, TEndpointRefusal::erPort},
      {u"127.0.0.1", -1, TEndpointRefusal::erPort},
      {u"127.0.0.1", 65536, TEndpointRefusal::erPort},
  };
  for (const TCase& c : cases) {
    // Compared as integers so that a failure prints the numbers of both reasons.
    EXPECT_EQ(static_cast<int>(c.Expected),
              static_cast<int>(CheckClientEndpoint(c.Address, c.Port, kBroadcasts)))
        << std::string(c.Address.begin(), c.Address.end()) << ":" << c.Port;
  }
}

TEST(UnicastAddress, TheCanonicalSpellingIsTheOnlyOneAccepted) {
  // The fallback "none" makes a refusal fail the comparison instead of reading an empty optional.
  EXPECT_EQ(u"10.0.0.7", CanonicalDottedQuad(u"10.0.0.7").value_or(u"none"));
  EXPECT_FALSE(CanonicalDottedQuad(u"10.0.0.07"));
  EXPECT_FALSE(CanonicalDottedQuad(u"10.0.7"));
}

}  // namespace
