/*
 * Pins down the datagram format by comparing written messages with bytes assembled by hand, and
 * decodes both sound and damaged datagrams. Decoding takes the fields in wire order and stores
 * them as it goes, so a failure part-way leaves earlier fields changed and later ones at their old
 * values; a wrong identifier or version changes none. The expected sender name depends on the test
 * machine that the shared support installs. The last tests cover the message counter and cloning.
 */
#include "servermanager/core/udp_message.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "test_support.h"

namespace {

using smtest::Bytes;
using smtest::Cat;
using smtest::Le32;

// The 24 bytes that begin every datagram: "KX_UDP" in wide form, version 2.
const Bytes kHeader = {0x06, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'K',  0x00, 'X',  0x00,
                       '_',  0x00, 'U',  0x00, 'D',  0x00, 'P',  0x00, 0x02, 0x00, 0x00, 0x00};
// A wide string is its character count, the character size 2 and then the characters: here 4 + 4 +
// 10 = 18 bytes.
const Bytes kEmpty = {0x05, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'e',
                      0x00, 'm',  0x00, 'p',  0x00, 't',  0x00, 'y',  0x00};
const Bytes kSenderPC_ab = {0x05, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'P',
                            0x00, 'C',  0x00, ':',  0x00, 'a',  0x00, 'b',  0x00};
const Bytes kEMPTY = {0x05, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 'E',
                      0x00, 'M',  0x00, 'P',  0x00, 'T',  0x00, 'Y',  0x00};
const Bytes kMinusOne = {0xFF, 0xFF, 0xFF, 0xFF};

Bytes Written(TUDPMessage& msg) {
  TMemoryStream stream;
  msg.WriteToStream(stream);
  return stream.Bytes();
}

// A request from 10.0.0.7:20001 with three bytes of contents.
Bytes SampleDatagram(int32_t Version = 2, int32_t Kind = 2) {
  // Offsets with the default arguments: identifier 0, version 20, sender address 24, port 48,
  // sender name 52, kind 62, message number 66, parameter 70, reply number 80, contents length 84,
  // contents 88; 91 bytes in all. Tests below patch bytes at such offsets, so a changed field
  // length moves them.
  return Cat({Le32(6), Le32(2), Bytes{'K', 0, 'X', 0, '_', 0, 'U', 0, 'D', 0, 'P', 0},
              Le32(Version),
              Cat({Le32(8), Le32(2),
                   Bytes{'1', 0, '0', 0, '.', 0, '0', 0, '.', 0, '0', 0, '.', 0, '7', 0}}),
              Le32(20001), Cat({Le32(1), Le32(2), Bytes{'Z', 0}}), Le32(Kind), Le32(77),
              Cat({Le32(1), Le32(2), Bytes{'Q', 0}}), Le32(12), Le32(3), Bytes{0xAA, 0xBB, 0xCC}});
}

bool Decode(TUDPMessage& msg, const Bytes& bytes) {
  TMemoryStream stream(bytes);
  return msg.ReadFromStream(stream);
}

TEST(UDPMessage, NewMessageWritesItsDefaultsAndEndsAfterTheContentsLength) {
  TUDPMessage msg;
  // Fields in order: address "empty", port -1, the local machine's name, kind 0, the number,
  // parameter "EMPTY", reply number -1 and a contents length of 0 with nothing after it.
  EXPECT_EQ(Written(msg), Cat({kHeader, kEmpty, kMinusOne, kSenderPC_ab, Le32(0),
                               Le32(msg.MessageID()), kEMPTY, kMinusOne, Le32(0)}));
  EXPECT_EQ(msg.MsgType(), TUDPMessageType::umtPing);
  EXPECT_EQ(msg.SenderName(), u"PC:ab");
}

TEST(UDPMessage, WritesKindParameterReplyAndContentsInLayoutOrder) {
  auto msg = CreateUDPMessage(TUDPMessageType::umtCommand, u"");
  msg->SetSenderIP(u"1");
  // Four different bytes, so a wrong byte order cannot go unnoticed.
  msg->SetSenderPort(0x01020304);
  msg->SetReplyID(9);
  msg->MsgContents().Write("xyz", 3);
  // An empty parameter is the count 0 alone, without a character size.
  EXPECT_EQ(Written(*msg),
            Cat({kHeader, Bytes{1, 0, 0, 0, 2, 0, 0, 0, '1', 0}, Bytes{0x04, 0x03, 0x02, 0x01},
                 kSenderPC_ab, Le32(5), Le32(msg->MessageID()), Le32(0), Le32(9), Le32(3),
                 Bytes{'x', 'y', 'z'}}));
}

TEST(UDPMessage, CreateUDPMessageKeepsAnEmptyParameterEmpty) {
  // A plain new message has the parameter "EMPTY"; an empty one passed in must replace it.
  EXPECT_EQ(CreateUDPMessage(TUDPMessageType::umtInfo, u"")->MsgParam(), u"");
  auto request = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
  EXPECT_EQ(request->MsgType(), TUDPMessageType::umtRequest);
  EXPECT_EQ(request->MsgParam(), u"Client_Info");
  EXPECT_EQ(request->ReplyID(), -1);
}

TEST(UDPMessage, DecodesEveryFieldAndRewindsTheContents) {
  TUDPMessage msg;
  ASSERT_TRUE(Decode(msg, SampleDatagram()));
  EXPECT_EQ(msg.SenderIP(), u"10.0.0.7");
  EXPECT_EQ(msg.SenderPort(), 20001);
  EXPECT_EQ(msg.SenderName(), u"Z");
  EXPECT_EQ(msg.MsgType(), TUDPMessageType::umtRequest);
  EXPECT_EQ(msg.MessageID(), 77);
  EXPECT_EQ(msg.MsgParam(), u"Q");
  EXPECT_EQ(msg.ReplyID(), 12);
  EXPECT_EQ(msg.MsgContents().Bytes(), (Bytes{0xAA, 0xBB, 0xCC}));
  // The position is back at 0, so a reader can start on the contents without seeking.
  EXPECT_EQ(msg.MsgContents().Position(), 0);
  // Written again, it is the same datagram.
  EXPECT_EQ(Written(msg), SampleDatagram());
}

TEST(UDPMessage, SavedMessageReadsBackEqual) {
  auto source = CreateUDPMessage(TUDPMessageType::umtInfo, u"Client_Info");
  source->SetSenderIP(u"192.168.0.10");
  source->SetSenderPort(20003);
  source->SetReplyID(-7);
  const std::u16string text = u"参数 with spaces";
  // The contents are themselves a stream, here holding one string in the streamer's own format,
  // with characters outside ASCII.
  TBinaryStreamer(&source->MsgContents()).SetStreamString(text);
  const Bytes datagram = Written(*source);
  TUDPMessage copy;
  ASSERT_TRUE(Decode(copy, datagram));
  EXPECT_EQ(Written(copy), datagram);
  EXPECT_EQ(copy.MessageID(), source->MessageID());
  TBinaryStreamer reader(&copy.MsgContents());
  EXPECT_EQ(reader.StreamString(), text);
}

TEST(UDPMessage, AcceptsTheIdentifierInSingleByteForm) {
  Bytes datagram = SampleDatagram();
  // Replace the wide identifier (count, size, 12 bytes) by count and 6 bytes.
  datagram.erase(datagram.begin(), datagram.begin() + 20);
  datagram.insert(datagram.begin(), {6, 0, 0, 0, 'K', 'X', '_', 'U', 'D', 'P'});
  TUDPMessage msg;
  // The other strings are still in wide form, so both forms may occur in one datagram.
  ASSERT_TRUE(Decode(msg, datagram));
  EXPECT_EQ(msg.MessageID(), 77);
}

TEST(UDPMessage, RejectsOtherVersionsAndIdentifiersWithoutChangingAField) {
  Bytes otherId = SampleDatagram();
  // Offset 8 is the first character of the identifier, after its count and character size.
  otherId[8] = 'Y';
  for (const Bytes& datagram : {SampleDatagram(1), SampleDatagram(3), otherId, Bytes{}}) {
    TUDPMessage msg;
    const int32_t id = msg.MessageID();
    EXPECT_FALSE(Decode(msg, datagram));
    EXPECT_EQ(msg.SenderIP(), u"empty");
    EXPECT_EQ(msg.SenderPort(), -1);
    EXPECT_EQ(msg.MessageID(), id);
    EXPECT_EQ(msg.MsgParam(), u"EMPTY");
  }
}

TEST(UDPMessage, KeepsTheLowByteOfTheKind) {
  // The kind is cut to its low byte and not refused: 256 gives 0, 0x1FF gives 255 and so does -1.
  const std::vector<std::pair<int32_t, int>> cases = {{5, 5},   {7, 7},       {9, 9},   {255, 255},
                                                      {256, 0}, {0x1FF, 255}, {-1, 255}};
  for (const auto& [wire, kind] : cases) {
    TUDPMessage msg;
    EXPECT_TRUE(Decode(msg, SampleDatagram(2, wire))) << wire;
    EXPECT_EQ(static_cast<int>(msg.MsgType()), kind) << wire;
  }
}

TEST(UDPMessage, RefusesContentsLengthsThatDoNotMatchTheBytesLeft) {
  // The length field lies just before the three content bytes: 91 - 3 - 4 = 84.
  const size_t lengthAt = SampleDatagram().size() - 3 - 4;
  // Three bytes are left, so 4 is the smallest length that asks for too much; the negative lengths
  // must not pass as huge unsigned ones.
  for (int32_t length :
       {-1, 4, 1 << 20, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
    Bytes datagram = SampleDatagram();
    const Bytes field = Le32(length);
    std::copy(field.begin(), field.end(), datagram.begin() + static_cast<long>(lengthAt));
    TUDPMessage msg;
    // Earlier contents show that a refused length empties the stream instead of leaving the old
    // bytes.
    msg.MsgContents().Write("old", 3);
    EXPECT_FALSE(Decode(msg, datagram)) << length;
    EXPECT_EQ(msg.MsgContents().Size(), 0) << length;
    // The fields before the contents are taken all the same.
    EXPECT_EQ(msg.MessageID(), 77);
  }
}

TEST(UDPMessage, EveryTruncationOfADatagramFailsCleanly) {
  const Bytes full = SampleDatagram();
  // Covers each proper prefix, the empty one included. Cutting only the last byte fails too, since
  // the length field still asks for three.
  for (size_t n = 0; n < full.size(); ++n) {
    TUDPMessage msg;
    EXPECT_FALSE(Decode(msg, Bytes(full.begin(), full.begin() + static_cast<long>(n)))) << n;
  }
}

TEST(UDPMessage, AnySingleDamagedByteDecodesSafely) {
  const Bytes full = SampleDatagram();
  for (size_t at = 0; at < full.size(); ++at) {
    for (uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      Bytes damaged = full;
      damaged[at] = value;
      TUDPMessage msg;
      // The stream is kept here instead of using Decode because its position afterwards tells how
      // many bytes were consumed.
      TMemoryStream stream(damaged);
      if (msg.ReadFromStream(stream)) {
        // What decodes re-encodes to exactly the bytes it was decoded from
        // (a shortened contents length leaves bytes behind, unread).
        EXPECT_EQ(static_cast<int64_t>(Written(msg).size()), stream.Position())
            << at << " " << int{value};
      }
      // Holds after a failed decode as well: contents are never larger than the datagram that
      // brought them.
      EXPECT_LE(msg.MsgContents().Size(), static_cast<int64_t>(damaged.size()));
    }
  }
}

TEST(UDPMessage, DamagedStringKeepsTheFieldsAfterItUnchanged) {
  Bytes datagram = SampleDatagram();
  // SenderName's count (offset 24 + 24 + 4) becomes one beyond the limit.
  const Bytes tooLong = Le32(TBinaryStreamer::kMaxStringLength + 1);
  std::copy(tooLong.begin(), tooLong.end(), datagram.begin() + 52);
  TUDPMessage msg;
  const int32_t id = msg.MessageID();
  EXPECT_FALSE(Decode(msg, datagram));
  // The address and port precede the damaged count and are already taken; the name and the fields
  // behind it keep the defaults of a new message.
  EXPECT_EQ(msg.SenderIP(), u"10.0.0.7");
  EXPECT_EQ(msg.SenderPort(), 20001);
  EXPECT_EQ(msg.SenderName(), u"PC:ab");
  EXPECT_EQ(msg.MessageID(), id);
  EXPECT_EQ(msg.MsgParam(), u"EMPTY");
}

TEST(UDPMessage, EveryCreatedMessageTakesTheNextNumber) {
  // Reads the counter without advancing it: the next message created gets this very number.
  const int32_t first = NextMessageID();
  TUDPMessage a;
  auto b = CreateUDPMessage(TUDPMessageType::umtRequest, u"Client_Info");
  EXPECT_EQ(a.MessageID(), first);
  EXPECT_EQ(b->MessageID(), first + 1);
  EXPECT_EQ(NextMessageID(), first + 2);
}

TEST(UDPMessage, CloneKeepsTheNumberWhileTheCounterStillAdvances) {
  auto source = CreateUDPMessage(TUDPMessageType::umtCommand, u"Restart");
  source->MsgContents().Write("ab", 2);
  const int32_t before = NextMessageID();
  auto clone = source->Clone();
  // Cloning uses up one number although the clone carries its source's, so the next new message
  // has a gap before it.
  EXPECT_EQ(NextMessageID(), before + 1);
  EXPECT_EQ(clone->MessageID(), source->MessageID());
  EXPECT_EQ(Written(*clone), Written(*source));
  // Its contents are its own.
  clone->MsgContents().Write("zz", 2);
  EXPECT_EQ(source->MsgContents().Bytes(), (Bytes{'a', 'b'}));
}

}  // namespace
