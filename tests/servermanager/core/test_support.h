#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Helpers shared by the core tests.
namespace smtest {

using Bytes = std::vector<uint8_t>;

// The machine every test runs on unless it installs another source:
// computer "PC", user "ab", 2400 MHz, "Linux", 4 cores.
constexpr char16_t kComputer[] = u"PC";
constexpr char16_t kUser[] = u"ab";
constexpr double kCPUSpeed = 2400.0;
constexpr char16_t kOSVersion[] = u"Linux";
constexpr int32_t kCores = 4;
void InstallTestMachine();

// Little-endian bytes of a 32-bit value.
Bytes Le32(int32_t Value);
// Concatenation of byte pieces.
Bytes Cat(std::initializer_list<Bytes> Pieces);
// Floats compare through this one helper, with an absolute tolerance.
constexpr double kTolerance = 1e-9;

}  // namespace smtest
