#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A UDP endpoint of a calculation client: a dotted address and a port.
struct TEndpoint {
  std::u16string IP;
  int32_t Port = -1;

  bool operator==(const TEndpoint& Other) const = default;
  auto operator<=>(const TEndpoint& Other) const = default;
};

struct TEndpointHash {
  size_t operator()(const TEndpoint& Endpoint) const {
    return std::hash<std::u16string>()(Endpoint.IP) * 31 + static_cast<size_t>(Endpoint.Port);
  }
};
