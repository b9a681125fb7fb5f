#include "servermanager/core/client_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "test_support.h"

namespace {

using smtest::Bytes;
using smtest::Cat;
using smtest::Le32;

const Bytes kEndMarker = {0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x0D, 0x00, 0x0A, 0x00};

// IPAddress "1.2", IPPort 20001, Name "N", ExeLocation "", CurrentJob "J",
// CurrentJobPos 3, JobQueueLength 4, NrJobsDone 5, AverageJobDuration 6,
// CPUSpeed 2400.0, NrCores 8, OSVersion "L".
const Bytes kRecordFields = {
    0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, '1', 0x00, '.', 0x00, '2', 0x00,  // IPAddress
    0x21, 0x4E, 0x00, 0x00,                                                           // IPPort
    0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'N', 0x00,                        // Name
    0x00, 0x00, 0x00, 0x00,                                                           // ExeLocation
    0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'J', 0x00,                        // CurrentJob
    0x03, 0x00, 0x00, 0x00,                                     // CurrentJobPos
    0x04, 0x00, 0x00, 0x00,                                     // JobQueueLength
    0x05, 0x00, 0x00, 0x00,                                     // NrJobsDone
    0x06, 0x00, 0x00, 0x00,                                     // AverageJobDuration
    0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xA2, 0x40,             // CPUSpeed 2400.0
    0x08, 0x00, 0x00, 0x00,                                     // NrCores
    0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'L', 0x00,  // OSVersion
};
constexpr size_t kCPUSpeedOffset = 58;

std::unique_ptr<TClientInfo> SampleRecord() {
  auto p = std::make_unique<TClientInfo>();
  TClientInfo& c = *p;
  c.SetIPAddress(u"1.2");
  c.SetIPPort(20001);
  c.SetName(u"N");
  c.SetCurrentJob(u"J");
  c.SetCurrentJobPos(3);
  c.SetJobQueueLength(4);
  c.SetNrJobsDone(5);
  c.SetAverageJobDuration(6);
  c.SetCPUSpeed(2400.0);
  c.SetNrCores(8);
  c.SetOSVersion(u"L");
  return p;
}

Bytes Written(TClientInfo& c) {
  TMemoryStream stream;
  c.WriteToStream(stream);
  return stream.Bytes();
}

bool Read(TClientInfo& c, const Bytes& bytes) {
  TMemoryStream stream(bytes);
  return c.ReadFromStream(stream);
}

void ExpectSampleFields(const TClientInfo& c) {
  EXPECT_EQ(c.IPAddress(), u"1.2");
  EXPECT_EQ(c.IPPort(), 20001);
  EXPECT_EQ(c.Name(), u"N");
  EXPECT_EQ(c.ExeLocation(), u"");
  EXPECT_EQ(c.CurrentJob(), u"J");
  EXPECT_EQ(c.CurrentJobPos(), 3);
  EXPECT_EQ(c.JobQueueLength(), 4);
  EXPECT_EQ(c.NrJobsDone(), 5);
  EXPECT_EQ(c.AverageJobDuration(), 6);
  EXPECT_NEAR(c.CPUSpeed(), 2400.0, smtest::kTolerance);
  EXPECT_EQ(c.NrCores(), 8);
  EXPECT_EQ(c.OSVersion(), u"L");
}

TEST(ClientInfo, NewRecordDescribesThisMachine) {
  TClientInfo c;
  EXPECT_EQ(c.IPAddress(), u"");
  EXPECT_EQ(c.IPPort(), -1);
  EXPECT_EQ(c.Name(), u"PC:ab");
  EXPECT_NEAR(c.CPUSpeed(), smtest::kCPUSpeed, smtest::kTolerance);
  EXPECT_EQ(c.OSVersion(), u"Linux");
  EXPECT_EQ(c.NrCores(), smtest::kCores);
  EXPECT_EQ(c.JobQueueLength(), 0);
  EXPECT_NEAR(c.Capacity(), smtest::kCPUSpeed * smtest::kCores, smtest::kTolerance);
}

TEST(ClientInfo, WritesTwelveFieldsAndTheEndMarker) {
  auto c = SampleRecord();
  EXPECT_EQ(Written(*c), Cat({kRecordFields, kEndMarker}));
}

TEST(ClientInfo, ReadsARecordWithItsEndMarker) {
  TClientInfo c;
  ASSERT_TRUE(Read(c, Cat({kRecordFields, kEndMarker})));
  ExpectSampleFields(c);
}

TEST(ClientInfo, RecordWithoutEndMarkerReadsAllFieldsButFails) {
  Bytes wrongMarker = Cat({kRecordFields, kEndMarker});
  wrongMarker[wrongMarker.size() - 4] = 0x0A;  // LF CR instead of CR LF
  wrongMarker[wrongMarker.size() - 2] = 0x0D;
  for (const Bytes& bytes : {kRecordFields, wrongMarker}) {
    TClientInfo c;
    EXPECT_FALSE(Read(c, bytes));
    ExpectSampleFields(c);
  }
}

TEST(ClientInfo, SavedRecordReadsBackEqual) {
  auto source = SampleRecord();
  source->SetExeLocation(u"/opt/客户端/calc");
  source->SetCPUSpeed(3199.987);
  TClientInfo copy;
  ASSERT_TRUE(Read(copy, Written(*source)));
  EXPECT_EQ(Written(copy), Written(*source));
  auto clone = source->Clone();
  EXPECT_EQ(Written(*clone), Written(*source));
  EXPECT_EQ(clone->ExeLocation(), u"/opt/客户端/calc");
}

TEST(ClientInfo, DamageKeepsFieldsBeforeItAndLeavesTheRest) {
  // Cut inside CPUSpeed: everything before it is taken, CPUSpeed, NrCores
  // and OSVersion stay as they were.
  const Bytes cut(kRecordFields.begin(), kRecordFields.begin() + kCPUSpeedOffset + 3);
  TClientInfo c;
  EXPECT_FALSE(Read(c, cut));
  EXPECT_EQ(c.IPAddress(), u"1.2");
  EXPECT_EQ(c.AverageJobDuration(), 6);
  EXPECT_NEAR(c.CPUSpeed(), smtest::kCPUSpeed, smtest::kTolerance);
  EXPECT_EQ(c.NrCores(), smtest::kCores);
  EXPECT_EQ(c.OSVersion(), u"Linux");
}

TEST(ClientInfo, EveryTruncationFailsCleanly) {
  const Bytes full = Cat({kRecordFields, kEndMarker});
  for (size_t n = 0; n < full.size(); ++n) {
    TClientInfo c;
    EXPECT_FALSE(Read(c, Bytes(full.begin(), full.begin() + static_cast<long>(n)))) << n;
  }
}

TEST(ClientInfo, ClockThatIsNotAFiniteNumberIsDamage) {
  for (double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    auto source = SampleRecord();
    source->SetCPUSpeed(bad);
    TClientInfo c;
    EXPECT_FALSE(Read(c, Written(*source)));
    EXPECT_EQ(c.IPAddress(), u"1.2");
    EXPECT_NEAR(c.CPUSpeed(), smtest::kCPUSpeed, smtest::kTolerance);
  }
}

TEST(ClientInfo, OversizeOrNegativeStringCountIsDamage) {
  for (int32_t count : {TBinaryStreamer::kMaxStringLength + 1, -2}) {
    TClientInfo c;
    EXPECT_FALSE(Read(c, Cat({Le32(count), Le32(2), Bytes(64, 'x')})));
    EXPECT_EQ(c.IPAddress(), u"");
    EXPECT_EQ(c.IPPort(), -1);
  }
}

}  // namespace
