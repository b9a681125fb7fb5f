#pragma once

#include <string>

// What the spoofing tests' main found (see spoof_test_main.cpp).
namespace spoof {

// Empty when the process runs in its private network namespace as root;
// else why the tests skip.
const std::string& SkipReason();
// The namespace has the subnet 10.250.0.0/24 (broadcast 10.250.0.255).
bool HasSubnet();

}  // namespace spoof
