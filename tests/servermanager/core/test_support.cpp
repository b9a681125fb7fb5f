/*
 * Gives the core tests a fixed local machine and small helpers for building expected bytes; the
 * machine is installed by a global environment, whose SetUp runs before the first test.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include "servermanager/core/local_machine.h"

namespace smtest {

void InstallTestMachine() {
  SetLocalMachineSource({[] { return std::u16string(kUser); },
                         [] { return std::u16string(kComputer); }, [] { return kCPUSpeed; },
                         [] { return std::u16string(kOSVersion); }, [] { return kCores; }});
}

Bytes Le32(int32_t Value) {
  // Shifting the unsigned value avoids sign extension; -1 becomes FF FF FF FF and 20001 becomes 21
  // 4E 00 00.
  const auto u = static_cast<uint32_t>(Value);
  return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
          static_cast<uint8_t>(u >> 24)};
}

Bytes Cat(std::initializer_list<Bytes> Pieces) {
  Bytes out;
  for (const Bytes& p : Pieces) out.insert(out.end(), p.begin(), p.end());
  return out;
}

namespace {

class TTestMachineEnvironment : public testing::Environment {
 public:
  void SetUp() override { InstallTestMachine(); }
};

// Registered before gtest_main runs the tests.
[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new TTestMachineEnvironment);

}  // namespace

}  // namespace smtest
