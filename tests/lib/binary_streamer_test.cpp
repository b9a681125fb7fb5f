/*
 * Checks the byte format and the fault reports of TBinaryStreamer against literal byte sequences.
 * The encoding tests run a writer through Written on a fresh memory stream and compare what it
 * left there; the reading tests put hand-made bytes into a TReader and look at the value, the
 * stream position and the pending error. Faults are mostly pending state in the streamer, not
 * exceptions, and ErrorMessage clears that state, so the order of the checks within a test
 * matters. Later tests use the stream directly between streamer reads, and compare memory,
 * buffered and other streams, which must give the same values.
 */
#include "lib/binary_streamer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/buffered_stream.h"
#include "lib/stream_errors.h"
#include "tests/lib/test_streams.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Bytes that Write leaves on a fresh memory stream.
Bytes Written(bool ansi, const std::function<void(TBinaryStreamer&)>& Write) {
  TMemoryStream stream;
  TBinaryStreamer streamer(&stream);
  streamer.SetANSI(ansi);
  Write(streamer);
  // A refused or short write would otherwise show up only as a puzzling byte difference in the
  // caller; here it is reported with the streamer's own text.
  EXPECT_FALSE(streamer.ErrorEncountered()) << streamer.ErrorMessage();
  return stream.Bytes();
}

Bytes Concat(std::initializer_list<Bytes> Parts) {
  Bytes all;
  for (const auto& part : Parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A reader over Content, positioned at its start.
struct TReader {
  // Stream is declared before Streamer and so is constructed first; the streamer is then given the
  // address of a stream that already holds its content.
  explicit TReader(Bytes Content, bool Ansi = false)
      : Stream(std::move(Content)), Streamer(&Stream) {
    Streamer.SetANSI(Ansi);
  }
  TMemoryStream Stream;
  TBinaryStreamer Streamer;
};

// The first field counts code units, not bytes: 3 units, then the size of one unit (2), then 6
// bytes of text with the low byte first.
const Bytes kAbcUtf16 = {3, 0, 0, 0, 2, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0};
const Bytes kAbcAnsi = {3, 0, 0, 0, 0x61, 0x62, 0x63};
// In UTF-16 mode the end marker is an ordinary string of two units, CR and LF, with both prefix
// fields. In single-byte mode it is the bare two bytes without a length.
const Bytes kEndMarkerUtf16 = {2, 0, 0, 0, 2, 0, 0, 0, 0x0D, 0, 0x0A, 0};
const Bytes kEndMarkerAnsi = {0x0D, 0x0A};

// The expected bytes are written out by hand, so a change of format shows here even if reader and
// writer change together. Example: -2.25 is -1.125 * 2, in hex C002000000000000, and with the low
// byte first only the last two bytes, 02 C0, are not zero. The DateTime bytes are the Double
// 36526.5: the day number plus half a day for noon.
TEST(BinaryStreamerEncoding, WritesEveryValueKindByteForByte) {
  struct Case {
    const char* Name;
    std::function<void(TBinaryStreamer&)> Write;
    Bytes Expected;
  };
  const std::vector<Case> cases = {
      {"Integer -2", [](auto& s) { s.SetStreamInteger(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"Integer 0x01020304", [](auto& s) { s.SetStreamInteger(0x01020304); }, {4, 3, 2, 1}},
      {"Int64", [](auto& s) { s.SetStreamInt64(0x0102030405060708LL); }, {8, 7, 6, 5, 4, 3, 2, 1}},
      {"Int64 -1", [](auto& s) { s.SetStreamInt64(-1); }, Bytes(8, 0xFF)},
      {"Single 1.5", [](auto& s) { s.SetStreamSingle(1.5f); }, {0x00, 0x00, 0xC0, 0x3F}},
      {"Double -2.25", [](auto& s) { s.SetStreamDouble(-2.25); }, {0, 0, 0, 0, 0, 0, 0x02, 0xC0}},
      // 1 January 2000, 12:00.
      {"DateTime",
       [](auto& s) { s.SetStreamDateTime(EncodeDate(2000, 1, 1) + 0.5); },
       {0, 0, 0, 0, 0xD0, 0xD5, 0xE1, 0x40}},
      {"Boolean true", [](auto& s) { s.SetStreamBoolean(true); }, {1}},
      {"Boolean false", [](auto& s) { s.SetStreamBoolean(false); }, {0}},
      {"String abc", [](auto& s) { s.SetStreamString(u"abc"); }, kAbcUtf16},
      {"Empty string", [](auto& s) { s.SetStreamString(u""); }, {0, 0, 0, 0}},
      {"End marker", [](auto& s) { s.WriteEndMarker(); }, kEndMarkerUtf16},
      {"Header", [](auto& s) { s.WriteHeader(u"abc", 7); }, Concat({kAbcUtf16, {7, 0, 0, 0}})},
      {"String list",
       [](auto& s) {
         // A list is an Integer count followed by its strings, each in its usual encoding. The
         // empty string adds only its zero length, with no unit size after it.
         s.WriteStrings({u"abc", u""});
       },
       Concat({{2, 0, 0, 0}, kAbcUtf16, {0, 0, 0, 0}})},
      {"Blob",
       [](auto& s) {
         // The blob's length goes out as a 4-byte Integer in front of the raw bytes, so three
         // bytes of content take seven.
         TMemoryStream blob(Bytes{9, 8, 7});
         s.WriteBlob(blob);
       },
       {3, 0, 0, 0, 9, 8, 7}},
      {"Empty blob",
       [](auto& s) {
         TMemoryStream blob;
         s.WriteBlob(blob);
       },
       {0, 0, 0, 0}},
  };
  // The case name is printed with a mismatch because the bytes alone do not tell which value kind
  // failed.
  for (const auto& c : cases) EXPECT_EQ(Written(false, c.Write), c.Expected) << c.Name;
}

TEST(BinaryStreamerEncoding, SingleByteModeHasNoElementSizeAndTwoByteEndMarker) {
  EXPECT_EQ(Written(true, [](auto& s) { s.SetStreamString(u"abc"); }), kAbcAnsi);
  EXPECT_EQ(Written(true, [](auto& s) { s.SetStreamString(u""); }), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(Written(true, [](auto& s) { s.WriteEndMarker(); }), kEndMarkerAnsi);
  EXPECT_EQ(Written(true, [](auto& s) { s.WriteHeader(u"abc", 7); }),
            Concat({kAbcAnsi, {7, 0, 0, 0}}));
  // Code units above 255 become "?"; the rest keep their value as one byte.
  EXPECT_EQ(Written(true, [](auto& s) { s.SetStreamString(u"a\u00E9\u4E2D"); }),
            (Bytes{3, 0, 0, 0, 0x61, 0xE9, 0x3F}));
}

// Fields carry no type tag, so the reads must follow the writes in the same order and the same
// mode. The text uses only characters up to U+00FF; a higher one would come back as "?" in
// single-byte mode and break the comparison.
TEST(BinaryStreamerEncoding, ReadsBackWhatItWrote) {
  for (const bool ansi : {false, true}) {
    TMemoryStream stream;
    TBinaryStreamer writer(&stream);
    writer.SetANSI(ansi);
    writer.WriteHeader(u"WT", 14);
    writer.SetStreamInteger(-123456);
    writer.SetStreamInt64(-9876543210LL);
    writer.SetStreamSingle(0.1f);
    writer.SetStreamDouble(1.0 / 3.0);
    writer.SetStreamDateTime(45000.25);
    writer.SetStreamBoolean(true);
    writer.SetStreamString(u"Windpark \u00C5");
    writer.WriteStrings({u"x", u"", u"yz"});
    TMemoryStream blob(Bytes{1, 2, 3, 4});
    writer.WriteBlob(blob);
    EXPECT_EQ(blob.Position(), 4) << "the blob source is left at its end";
    writer.WriteEndMarker();
    ASSERT_FALSE(writer.ErrorEncountered());

    // Writer and reader share one stream, whose position stands behind the last byte written, so
    // it has to be rewound before the reader is bound to it.
    stream.SetPosition(0);
    TBinaryStreamer reader(&stream);
    reader.SetANSI(ansi);
    int32_t version = 0;
    EXPECT_TRUE(reader.ReadHeader(u"WT", version));
    EXPECT_EQ(version, 14);
    EXPECT_EQ(reader.StreamInteger(), -123456);
    EXPECT_EQ(reader.StreamInt64(), -9876543210LL);
    EXPECT_EQ(reader.StreamSingle(), 0.1f);  // bit-exact: the bytes are copied
    EXPECT_EQ(reader.StreamDouble(), 1.0 / 3.0);
    EXPECT_EQ(reader.StreamDateTime(), 45000.25);
    EXPECT_TRUE(reader.StreamBoolean());
    EXPECT_EQ(reader.StreamString(), u"Windpark \u00C5");
    // The list starts with an entry of its own to show that ReadStrings appends to what the caller
    // passes in and does not clear it first.
    std::vector<std::u16string> lines = {u"kept"};
    reader.ReadStrings(lines);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"kept", u"x", u"", u"yz"}));
    const auto readBlob = reader.ReadBlob();
    EXPECT_EQ(readBlob->Bytes(), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(readBlob->Position(), 4) << "the blob comes back positioned at its end";
    EXPECT_TRUE(reader.ReadEndMarker());
    EXPECT_FALSE(reader.ErrorEncountered()) << reader.ErrorMessage();
    // Ending exactly at the end shows that each read took as many bytes as the matching write
    // produced; an offset that happened to give right values would show here.
    EXPECT_EQ(stream.Position(), stream.Size());
  }
}

TEST(BinaryStreamerReading, BooleanCountsAnyNonZeroByteAsTrue) {
  TReader r({0, 7, 0xFF});
  EXPECT_FALSE(r.Streamer.StreamBoolean());
  EXPECT_TRUE(r.Streamer.StreamBoolean());
  EXPECT_TRUE(r.Streamer.StreamBoolean());
}

// After a zero length no unit size follows, even in UTF-16 mode. A reader that expected one would
// swallow the 5 as the unit size and leave nothing for the Integer.
TEST(BinaryStreamerReading, EmptyStringLeavesFollowingBytesAlone) {
  TReader r({0, 0, 0, 0, 5, 0, 0, 0});
  EXPECT_EQ(r.Streamer.StreamString(), u"");
  EXPECT_EQ(r.Stream.Position(), 4);
  EXPECT_EQ(r.Streamer.StreamInteger(), 5);
}

// Each byte becomes the code unit of the same value. A "?" that replaced a character on writing
// stays a "?": the loss cannot be undone on reading.
TEST(BinaryStreamerReading, SingleByteStringsDecodeAsLatin1) {
  TReader r({2, 0, 0, 0, 0xE9, 0x3F}, true);
  EXPECT_EQ(r.Streamer.StreamString(), u"\u00E9?");
}

// A string of N code units (UTF-16) or N bytes (single-byte).
Bytes LongString(int32_t N, bool Ansi) {
  // Written also checks that no error is pending, so building a string of 8193 units this way
  // shows that the length limit applies to reading and not to writing.
  return Written(Ansi, [&](auto& s) { s.SetStreamString(std::u16string(N, u'x')); });
}

TEST(BinaryStreamerErrors, StringOfMaximumLengthReadsBackAndOneMoreIsRefused) {
  for (const bool ansi : {false, true}) {
    const int32_t charBytes = ansi ? 1 : 2;
    // The text starts behind the 4-byte length, and in UTF-16 mode behind the 4-byte unit size as
    // well. For 8193 units that makes 8 + 16386 = 16394 bytes, against 4 + 8193 = 8197 in
    // single-byte mode.
    const int32_t prefix = ansi ? 4 : 8;
    {
      TReader r(LongString(8192, ansi), ansi);
      EXPECT_EQ(r.Streamer.StreamString(), std::u16string(8192, u'x'));
      EXPECT_FALSE(r.Streamer.ErrorEncountered());
    }
    const Bytes tooLong = LongString(8193, ansi);
    EXPECT_EQ(static_cast<int32_t>(tooLong.size()), prefix + 8193 * charBytes)
        << "an oversize string is still written in full";
    TReader r(tooLong, ansi);
    EXPECT_EQ(r.Streamer.StreamString(), u"");
    // Only the length has been consumed, so the next read would take the unit size or the text for
    // its value. A caller has to look at the error before it goes on.
    EXPECT_EQ(r.Stream.Position(), 4) << "the text is not skipped";
    EXPECT_EQ(r.Streamer.ErrorMessage(), "Stringlength 8193 exceeds max of 8192.");
  }
}

// The length bytes are -1. It is refused before the unit size is looked at, which is why the
// position is 4 in both modes.
TEST(BinaryStreamerErrors, NegativeStringLengthGivesEmptyStringAndError) {
  for (const bool ansi : {false, true}) {
    TReader r({0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0x61, 0}, ansi);
    EXPECT_EQ(r.Streamer.StreamString(), u"");
    EXPECT_TRUE(r.Streamer.ErrorEncountered());
    EXPECT_EQ(r.Stream.Position(), 4);
  }
}

// Single-byte text with a unit size of 1 is not accepted as a variant of the UTF-16 layout. Both
// prefix fields are consumed, 8 bytes, and the three text bytes stay unread.
TEST(BinaryStreamerErrors, UnexpectedCharSizeStopsBehindTheSizeField) {
  TReader r({3, 0, 0, 0, 1, 0, 0, 0, 0x61, 0x62, 0x63});
  EXPECT_EQ(r.Streamer.StreamString(), u"");
  EXPECT_EQ(r.Stream.Position(), 8);
  EXPECT_EQ(r.Streamer.ErrorMessage(), "Unexpected char size");
}

// The counts in the message are those of the field that came up short, not of the whole value. For
// the UTF-16 body the two prefix fields read well, then 3 units ask for 6 bytes and 2 are left.
TEST(BinaryStreamerErrors, ShortReadsReportRequestedAndObtainedCounts) {
  struct Case {
    const char* Name;
    Bytes Content;
    bool Ansi;
    std::function<void(TBinaryStreamer&)> Read;
    const char* Message;
  };
  const std::vector<Case> cases = {
      {"Integer",
       {1, 2},
       false,
       [](auto& s) { s.StreamInteger(); },
       "Expected 4 bytes but 2 are read."},
      {"Int64",
       {1, 2, 3},
       false,
       [](auto& s) { s.StreamInt64(); },
       "Expected 8 bytes but 3 are read."},
      {"Single", {}, false, [](auto& s) { s.StreamSingle(); }, "Expected 4 bytes but 0 are read."},
      {"Double", {1}, false, [](auto& s) { s.StreamDouble(); }, "Expected 8 bytes but 1 are read."},
      {"DateTime",
       {},
       false,
       [](auto& s) { s.StreamDateTime(); },
       "Expected 8 bytes but 0 are read."},
      {"Boolean",
       {},
       false,
       [](auto& s) { s.StreamBoolean(); },
       "Expected 1 bytes but 0 are read."},
      {"UTF-16 body",
       {3, 0, 0, 0, 2, 0, 0, 0, 0x61, 0},
       false,
       [](auto& s) { s.StreamString(); },
       "Expected 6 bytes but 2 are read."},
      {"single-byte body",
       {3, 0, 0, 0, 0x61},
       true,
       [](auto& s) { s.StreamString(); },
       "Expected 3 bytes but 1 are read."},
  };
  for (const auto& c : cases) {
    TReader r(c.Content, c.Ansi);
    c.Read(r.Streamer);
    EXPECT_EQ(r.Streamer.ErrorMessage(), c.Message) << c.Name;
    // A short read uses up the bytes that were there; the position is not put back to the start of
    // the value.
    EXPECT_EQ(r.Stream.Position(), r.Stream.Size()) << c.Name;
  }
}

TEST(BinaryStreamerErrors, ErrorIsStickyReadsGoOnAndTheLastFaultWins) {
  // A bad char size, then a good Integer, then a short Double.
  TReader r({1, 0, 0, 0, 4, 0, 0, 0, 42, 0, 0, 0, 1, 2});
  // Length 1 is fine, unit size 4 is not, so the string stops at byte 8, which is just where the
  // 42 begins. That is why the next Integer reads correctly in spite of the error.
  r.Streamer.StreamString();
  EXPECT_EQ(r.Streamer.StreamInteger(), 42) << "reads are not skipped while an error is pending";
  EXPECT_TRUE(r.Streamer.ErrorEncountered());
  // The short read replaces the message about the unit size. Code that checks only after a series
  // of reads therefore learns of the last fault, not the first.
  r.Streamer.StreamDouble();
  EXPECT_EQ(r.Streamer.ErrorMessage(), "Expected 8 bytes but 2 are read.");
  EXPECT_EQ(r.Streamer.ErrorMessage(), "") << "reading the message clears it";
  EXPECT_FALSE(r.Streamer.ErrorEncountered());
}

TEST(BinaryStreamerErrors, SetAnsiAndStartStreamingClearThePendingError) {
  TReader r({});
  r.Streamer.StreamInteger();
  // The mode was already UTF-16, so it is the call itself that clears the error, not a change of
  // mode.
  r.Streamer.SetANSI(false);
  EXPECT_FALSE(r.Streamer.ErrorEncountered());
  r.Streamer.StreamInteger();
  TMemoryStream other(Bytes{0, 0, 0, 0, 9, 0, 0, 0});
  // Starting at 4 and not at 0 tells a return to the stored position apart from a plain rewind.
  other.SetPosition(4);
  r.Streamer.StartStreaming(&other);
  EXPECT_FALSE(r.Streamer.ErrorEncountered());
  r.Streamer.SetStreamInteger(0);  // lands at 4..8
  r.Streamer.RestorePos();         // binding stored position 4
  EXPECT_EQ(other.Position(), 4);
}

// Accepts is the total over all writes of a case. For the UTF-16 string 10 bytes cover the 8 of
// the prefix and leave 2 for the body; for the blob 6 cover the 4-byte size and leave 2 of its 4
// bytes.
TEST(BinaryStreamerErrors, ShortWritesReportTheCountWritten) {
  struct Case {
    const char* Name;
    bool Ansi;
    int32_t Accepts;
    std::function<void(TBinaryStreamer&)> Write;
    const char* Message;
  };
  const std::vector<Case> cases = {
      {"Integer", false, 2, [](auto& s) { s.SetStreamInteger(1); },
       "Expected 4 bytes but 2 are written."},
      {"Double", false, 0, [](auto& s) { s.SetStreamDouble(1); },
       "Expected 8 bytes but 0 are written."},
      {"Boolean", false, 0, [](auto& s) { s.SetStreamBoolean(true); },
       "Expected 1 bytes but 0 are written."},
      {"UTF-16 body", false, 10, [](auto& s) { s.SetStreamString(u"abc"); },
       "Expected 6 bytes but 2 are written."},
      {"single-byte body", true, 5, [](auto& s) { s.SetStreamString(u"abc"); },
       "Expected 3 bytes but 1 are written."},
      {"blob body", false, 6,
       [](auto& s) {
         TMemoryStream blob(Bytes{1, 2, 3, 4});
         s.WriteBlob(blob);
       },
       "Expected 4 bytes but 2 are written."},
  };
  for (const auto& c : cases) {
    TLimitedStream stream(c.Accepts, INT32_MAX);
    TBinaryStreamer streamer(&stream);
    streamer.SetANSI(c.Ansi);
    c.Write(streamer);
    EXPECT_EQ(streamer.ErrorMessage(), c.Message) << c.Name;
    // The bytes accepted before the fault stay on the stream; a failed write is not taken back.
    EXPECT_EQ(stream.Size(), c.Accepts) << c.Name;
  }
}

// An unbound streamer behaves like one on an empty stream that takes nothing: reads give zero, and
// both directions set the usual short-transfer message instead of crashing or throwing.
TEST(BinaryStreamerErrors, WithoutAStreamReadsAndWritesFailAsShortTransfers) {
  TBinaryStreamer streamer;
  EXPECT_EQ(streamer.StreamInteger(), 0);
  EXPECT_EQ(streamer.ErrorMessage(), "Expected 4 bytes but 0 are read.");
  streamer.SetStreamDouble(1);
  EXPECT_EQ(streamer.ErrorMessage(), "Expected 8 bytes but 0 are written.");
  // The message call before this has cleared the error, so ReadBlob does not return early because
  // of it. The result can still be dereferenced: an empty stream comes back, not a null pointer.
  EXPECT_EQ(streamer.ReadBlob()->Size(), 0);
}

// The single-byte identifier has its text where UTF-16 mode expects a unit size, yet ReadHeader
// finds it and leaves no error from the mismatch. The mode is not switched for the caller, so
// later strings are still read as UTF-16 unless the caller calls SetANSI.
TEST(BinaryStreamerHeader, FindsSingleByteIdentifierInUtf16ModeAndStaysInUtf16Mode) {
  TReader r(Concat({kAbcAnsi, {5, 0, 0, 0}}));
  int32_t version = 0;
  EXPECT_TRUE(r.Streamer.ReadHeader(u"abc", version));
  EXPECT_EQ(version, 5);
  EXPECT_FALSE(r.Streamer.ErrorEncountered());
  EXPECT_FALSE(r.Streamer.ANSI());
}

TEST(BinaryStreamerHeader, WrongIdentifierRestoresThePositionAndReportsBothTexts) {
  // The two leading bytes make the header start at 2, so that restoring the position cannot be
  // mistaken for going back to 0.
  TReader r(Concat({{9, 9}, {2, 0, 0, 0, 'X', 'Y', 1, 0, 0, 0}}));
  r.Stream.SetPosition(2);
  int32_t version = 0;
  EXPECT_FALSE(r.Streamer.ReadHeader(u"WT", version));
  EXPECT_EQ(version, -1);
  EXPECT_EQ(r.Stream.Position(), 2);
  EXPECT_EQ(r.Streamer.ErrorMessage(), "Expected header \"WT\" but found \"XY\".");

  // A UTF-16 header with another identifier fails the same way.
  TReader utf16(Concat({kAbcUtf16, {1, 0, 0, 0}}));
  EXPECT_FALSE(utf16.Streamer.ReadHeader(u"abd", version));
  EXPECT_EQ(version, -1);
  EXPECT_EQ(utf16.Stream.Position(), 0);
  EXPECT_TRUE(utf16.Streamer.ErrorEncountered());
}

TEST(BinaryStreamerHeader, IdentifierIsCaseSensitive) {
  TReader r(Concat({kAbcUtf16, {1, 0, 0, 0}}));
  int32_t version = 0;
  EXPECT_FALSE(r.Streamer.ReadHeader(u"ABC", version));
}

// The identifier matches and takes all 14 bytes, which leaves none of the 4 that the version
// needs. The result is false even though the right kind of file was found.
TEST(BinaryStreamerHeader, MissingVersionFailsWithTheShortRead) {
  TReader r(kAbcUtf16);
  int32_t version = 0;
  EXPECT_FALSE(r.Streamer.ReadHeader(u"abc", version));
  EXPECT_EQ(r.Streamer.ErrorMessage(), "Expected 4 bytes but 0 are read.");
}

TEST(BinaryStreamerEndMarker, AcceptsOnlyCrLfOfTheCurrentMode) {
  EXPECT_TRUE(TReader(kEndMarkerUtf16).Streamer.ReadEndMarker());
  EXPECT_TRUE(TReader(kEndMarkerAnsi, true).Streamer.ReadEndMarker());
  // Two bytes are not even a whole length field in UTF-16 mode, so the marker of the other mode is
  // not recognised; the same pair in the wrong order fails as well.
  EXPECT_FALSE(TReader(kEndMarkerAnsi).Streamer.ReadEndMarker());
  EXPECT_FALSE(TReader({0x0A, 0x0D}, true).Streamer.ReadEndMarker());
  // In single-byte mode a short read there sets no error.
  TReader shortAnsi({0x0D}, true);
  EXPECT_FALSE(shortAnsi.Streamer.ReadEndMarker());
  EXPECT_FALSE(shortAnsi.Streamer.ErrorEncountered());
}

TEST(BinaryStreamerBlob, DamagedSizesAreTestedInOrderAndTheLastMessageWins) {
  // With the low byte first this is 0x02FAF081, or 50000001: one more than the largest size
  // ReadBlob accepts.
  const Bytes kSize50000001 = {0x81, 0xF0, 0xFA, 0x02};
  struct Case {
    const char* Name;
    std::unique_ptr<TStream> Stream;
    const char* Message;
  };
  // A plain array, because the cases hold a unique_ptr: a vector filled from a braced list would
  // have to copy its elements, which a unique_ptr does not allow.
  Case cases[] = {
      {"negative", std::make_unique<TMemoryStream>(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 2}),
       "Negative BLOB size found."},
      // The stream holds the 50000001 bytes: only the size limit applies.
      {"oversize", std::make_unique<TSparseStream>(kSize50000001, 4 + 50000001LL),
       "Blob size 50000001 exceeds max of 50000000."},
      // A short stream as well: "too small" replaces the size message.
      {"oversize and short", std::make_unique<TMemoryStream>(Concat({kSize50000001, {1, 2}})),
       "Stream too small for expected data."},
      {"too small", std::make_unique<TMemoryStream>(Bytes{10, 0, 0, 0, 1, 2, 3}),
       "Stream too small for expected data."},
  };
  for (auto& c : cases) {
    TBinaryStreamer streamer(c.Stream.get());
    const auto blob = streamer.ReadBlob();
    EXPECT_EQ(blob->Size(), 0) << c.Name;
    EXPECT_EQ(streamer.ErrorMessage(), c.Message) << c.Name;
    EXPECT_EQ(c.Stream->Position(), 4) << c.Name << ": only the size field is read";
  }
}

// Other reads go on while an error is pending, but ReadBlob does not. A size read after an earlier
// fault may be any number, and here the first message also survives, where a new read fault would
// replace it.
TEST(BinaryStreamerBlob, PendingErrorReturnsEmptyBlobWithoutReading) {
  TReader r({3, 0, 0, 0, 1, 2, 3});
  r.Stream.SetPosition(7);
  r.Streamer.StreamInteger();  // fails at the end
  r.Stream.SetPosition(0);     // a good blob lies here
  const auto blob = r.Streamer.ReadBlob();
  EXPECT_EQ(blob->Size(), 0);
  EXPECT_EQ(r.Stream.Position(), 0) << "nothing is read";
  EXPECT_EQ(r.Streamer.ErrorMessage(), "Expected 4 bytes but 0 are read.");
}

// Unlike the pending errors elsewhere, an oversize source raises at once. The size is tested
// before the length field goes out, so the target stays empty and does not end in a size without
// its blob.
TEST(BinaryStreamerBlob, OversizeSourceThrowsAndWritesNothing) {
  TSparseStream source({}, 50000001);
  TMemoryStream target;
  TBinaryStreamer streamer(&target);
  try {
    streamer.WriteBlob(source);
    FAIL() << "no exception";
  } catch (const EStreamError& e) {
    EXPECT_STREQ(e.what(), "Blob size 50000001 exceeds max of 50000000.");
  }
  EXPECT_EQ(target.Size(), 0);
}

TEST(BinaryStreamerStreams, ReadsThroughOverriddenReadOfDerivedMemoryStream) {
  // A class derived from TMemoryStream must not get the plain memory path.
  TLimitedStream stream(Bytes{1, 0, 0, 0, 2, 0, 0, 0}, 6);
  TBinaryStreamer streamer(&stream);
  EXPECT_EQ(streamer.StreamInteger(), 1);
  streamer.StreamInteger();
  EXPECT_EQ(streamer.ErrorMessage(), "Expected 4 bytes but 2 are read.");
}

// The streamer reads through the stream's own read window; anything else
// done to the same stream between two streamer reads (as the catalogue
// loaders read pictures straight from the stream) must leave that window
// current. Integer i lies at byte 4 * i, past the buffered block of 65,537.
TEST(BinaryStreamerStreams, DirectUseOfTheStreamBetweenReadsKeepsTheWindowCurrent) {
  // 20000 integers make 80000 bytes. The block length 65537 is not a multiple of 4, so integer
  // 16384, at bytes 65536 to 65539, lies across the edge.
  constexpr int32_t kIntegers = 20000;
  constexpr int64_t kSize = 4 * kIntegers;
  constexpr int64_t kBlock = TBufferedStream::kBlockSize;
  Bytes content;
  for (int32_t i = 0; i < kIntegers; ++i)
    for (int b = 0; b < 4; ++b) content.push_back(static_cast<uint8_t>(i >> (8 * b)));
  const auto writeInteger = [](TStream& s, int32_t v) { s.WriteBuffer(&v, sizeof v); };
  struct Case {
    const char* Name;
    std::function<void(TStream&)> Between;  // the stream is at byte 4 when called
    int32_t Expected;                       // the next integer the streamer reads
    bool Short;                             // it is cut: 0, pending error, not moved
  };
  const std::vector<Case> cases = {
      {"nothing", [](TStream&) {}, 1, false},
      {"direct read", [](TStream& s) { uint8_t b[8]; s.ReadBuffer(b, 8); }, 3, false},
      {"direct read across the block edge",
       [&](TStream& s) {
         // With a block of 65537 this is position 65536. The 8 bytes are integers 16384 and 16385,
         // so the streamer must go on with 16386, which is kBlock / 4 + 2.
         s.SetPosition(kBlock / 4 * 4);
         uint8_t b[8];
         s.ReadBuffer(b, 8);
       },
       kBlock / 4 + 2, false},
      {"seek back", [](TStream& s) { s.SetPosition(0); }, 0, false},
      {"seek into a later block", [](TStream& s) { s.SetPosition(4 * 17000); }, 17000, false},
      {"seek to the end", [](TStream& s) { s.Seek(0, TSeekOrigin::soEnd); }, 0, true},
      {"seek past the end", [](TStream& s) { s.Seek(100, TSeekOrigin::soEnd); }, 0, true},
      {"overwrite, then back",
       [&](TStream& s) {
         // This replaces integer 1 at byte 4 and steps back onto it. A window filled before the
         // write would still show the old 1.
         writeInteger(s, 12345);
         s.Seek(-4, TSeekOrigin::soCurrent);
       },
       12345, false},
      {"overwrite, read on", [&](TStream& s) { writeInteger(s, 12345); }, 2, false},
      {"grow by writing at the end, then back",
       [&](TStream& s) {
         s.Seek(0, TSeekOrigin::soEnd);
         // The last value written is -4999, and stepping back 4 bytes lands on it. These bytes lie
         // beyond the size the stream had when the streamer first read.
         for (int i = 0; i < 5000; ++i) writeInteger(s, -i);
         s.Seek(-4, TSeekOrigin::soCurrent);
       },
       -4999, false},
      {"grow across the block edge, then back",
       [&](TStream& s) {
         // The four bytes go to 65535 to 65538, two on each side of the edge, so both the write
         // and the read after it have to cross from one block into the next.
         s.SetPosition(kBlock - 2);
         writeInteger(s, 0x01020304);
         s.SetPosition(kBlock - 2);
       },
       0x01020304, false},
      {"shrink to the position", [](TStream& s) { s.SetSize(4); }, 0, true},
      {"grow by size at the end",
       [](TStream& s) {
         s.Seek(0, TSeekOrigin::soEnd);
         // The position was the end and now has 4 bytes behind it, which read as zero. The value 0
         // is the same as for a cut read; only the missing error tells them apart.
         s.SetSize(kSize + 4);
       },
       0, false},
  };
  for (const bool buffered : {false, true}) {
    for (const auto& c : cases) {
      const std::string name = std::string(buffered ? "buffered: " : "memory: ") + c.Name;
      std::unique_ptr<TStream> stream = std::make_unique<TMemoryStream>(content);
      if (buffered) stream = std::make_unique<TBufferedStream>(std::move(stream));
      TBinaryStreamer streamer(stream.get());
      // This first read puts the streamer's window in use before Between touches the stream;
      // without it there would be no earlier window that could go stale.
      ASSERT_EQ(streamer.StreamInteger(), 0) << name;
      c.Between(*stream);
      const int64_t before = stream->Position();
      EXPECT_EQ(streamer.StreamInteger(), c.Expected) << name;
      EXPECT_EQ(streamer.ErrorEncountered(), c.Short) << name;
      EXPECT_EQ(stream->Position(), before + (c.Short ? 0 : 4)) << name;
      if (c.Short) continue;
      // And the array read goes on from there too.
      const int64_t next = stream->Position();
      // The -1 values show that a cut array read writes zeros and does not just leave the caller's
      // array as it was.
      int32_t pair[2] = {-1, -1};
      streamer.StreamIntegers(pair);
      if (next + 8 <= stream->Size()) {
        // The stream's own read from the same place serves as the reference, since what follows
        // differs from case to case, for example after an overwrite.
        stream->SetPosition(next);
        int32_t direct[2] = {};
        stream->ReadBuffer(direct, sizeof direct);
        EXPECT_EQ(pair[0], direct[0]) << name;
        EXPECT_EQ(pair[1], direct[1]) << name;
      } else {
        EXPECT_EQ(pair[0], 0) << name << ": cut array";
        EXPECT_TRUE(streamer.ErrorEncountered()) << name;
      }
    }
  }
}

// A memory stream's window is its own: after its bytes move (Reserve) it
// follows them, and a copy or a move reads at the same position from its
// own bytes.
TEST(BinaryStreamerStreams, CopiedAndMovedMemoryStreamsReadFromTheirOwnBytes) {
  TMemoryStream original(Bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
  TBinaryStreamer streamer(&original);
  EXPECT_EQ(streamer.StreamInteger(), 1);
  const uint8_t* const before = original.Memory();
  // A capacity far above the 12 bytes held forces a new allocation; the assertion after it makes
  // sure that the bytes really moved, or the rest would prove nothing.
  original.Reserve(1 << 20);
  ASSERT_NE(original.Memory(), before) << "the bytes have moved";
  TMemoryStream copy(original);
  TMemoryStream assigned;
  assigned = original;
  // Changing and then dropping the original's bytes must not reach the copies.
  original.SetPosition(4);
  // This turns the 2 at byte 4 into 9 and moves the original to byte 8, where the streamer then
  // finds the 3. The copies must still read the old 2 at their own position 4.
  original.WriteBuffer("\x09\0\0\0", 4);
  EXPECT_EQ(streamer.StreamInteger(), 3);
  for (TMemoryStream* other : {&copy, &assigned}) {
    TBinaryStreamer reader(other);
    EXPECT_EQ(other->Position(), 4);
    EXPECT_EQ(reader.StreamInteger(), 2);
    EXPECT_FALSE(reader.ErrorEncountered());
  }
  // Both copies have read one Integer by now, so the moved streams must take over position 8 as
  // well as the bytes, and the next value is the 3.
  TMemoryStream moved(std::move(copy));
  TMemoryStream moveAssigned;
  moveAssigned = std::move(assigned);
  original.Clear();
  EXPECT_EQ(streamer.StreamInteger(), 0) << "cleared";
  EXPECT_TRUE(streamer.ErrorEncountered());
  for (TMemoryStream* other : {&moved, &moveAssigned}) {
    TBinaryStreamer reader(other);
    EXPECT_EQ(other->Position(), 8);
    EXPECT_EQ(reader.StreamInteger(), 3);
    EXPECT_FALSE(reader.ErrorEncountered());
  }
  // The moved-from streams are empty and at their start.
  for (TMemoryStream* from : {&copy, &assigned}) {
    TBinaryStreamer reader(from);
    EXPECT_EQ(from->Position(), 0);
    EXPECT_EQ(reader.StreamInteger(), 0);
    EXPECT_TRUE(reader.ErrorEncountered());
  }
}

// The array reads against value-by-value reads of the same bytes, on every
// kind of stream the streamer has a path for: memory, buffered (values
// across a block edge) and any other stream.
TEST(BinaryStreamerArrays, ReadTheSameValuesAsSingleReadsOnEveryStreamKind) {
  constexpr int kDoubles = 9000;  // 72,000 bytes: past the buffered block of 65,537
  TMemoryStream encoded;
  {
    TBinaryStreamer writer(&encoded);
    // The leading Integer shifts the doubles to byte 4 + 8 * i. Double 8191 then begins at 65532
    // and runs over the edge at 65537, so one value is split between two blocks.
    writer.SetStreamInteger(-7);
    // Multiples of a half are exact in binary, so the values can be compared with == without a
    // tolerance.
    for (int i = 0; i < kDoubles; ++i) writer.SetStreamDouble(i * 0.5 - 3.0);
    for (int32_t v : {1, -2, 0x7FFFFFFF}) writer.SetStreamInteger(v);
  }
  struct Case {
    const char* Name;
    std::function<std::unique_ptr<TStream>(const Bytes&)> Make;
  };
  const std::vector<Case> cases = {
      {"memory", [](const Bytes& b) { return std::make_unique<TMemoryStream>(b); }},
      {"buffered",
       [](const Bytes& b) {
         return std::make_unique<TBufferedStream>(std::make_unique<TMemoryStream>(b));
       }},
      {"other", [](const Bytes& b) { return std::make_unique<TLimitedStream>(b, 1 << 20); }},
  };
  for (const auto& c : cases) {
    const auto stream = c.Make(encoded.Bytes());
    TBinaryStreamer streamer(stream.get());
    EXPECT_EQ(streamer.StreamInteger(), -7) << c.Name;
    std::vector<double> doubles(kDoubles);
    streamer.StreamDoubles(doubles);
    // ASSERT stops at the first wrong value; a shifted array would otherwise report up to 9000
    // failures.
    for (int i = 0; i < kDoubles; ++i) ASSERT_EQ(doubles[i], i * 0.5 - 3.0) << c.Name << " " << i;
    int32_t integers[3] = {};
    streamer.StreamIntegers(integers);
    EXPECT_EQ(integers[0], 1) << c.Name;
    EXPECT_EQ(integers[1], -2) << c.Name;
    EXPECT_EQ(integers[2], 0x7FFFFFFF) << c.Name;
    EXPECT_FALSE(streamer.ErrorEncountered()) << c.Name << ": " << streamer.ErrorMessage();
    EXPECT_EQ(stream->Position(), stream->Size()) << c.Name;
    // The same bytes value by value (across the block edge when buffered).
    stream->SetPosition(4);
    for (int i = 0; i < kDoubles; ++i)
      ASSERT_EQ(streamer.StreamDouble(), i * 0.5 - 3.0) << c.Name << " " << i;
    EXPECT_EQ(streamer.StreamInteger(), 1) << c.Name;
    EXPECT_FALSE(streamer.ErrorEncountered()) << c.Name;
  }
}

TEST(BinaryStreamerArrays, ShortReadGivesZerosAndTheCounts) {
  const Bytes content = Written(false, [](auto& s) {
    s.SetStreamDouble(1.5);
    s.SetStreamDouble(2.5);
  });
  for (const bool buffered : {false, true}) {
    std::unique_ptr<TStream> stream = std::make_unique<TMemoryStream>(content);
    if (buffered) stream = std::make_unique<TBufferedStream>(std::move(stream));
    TBinaryStreamer streamer(stream.get());
    double values[3] = {9, 9, 9};
    streamer.StreamDoubles(values);
    // Two of the three doubles were complete on the stream, 16 of 24 bytes, yet all three come
    // back as zero. A caller does not get an array that is partly filled, and the starting value 9
    // shows that the zeros were really written.
    for (const double v : values) EXPECT_EQ(v, 0.0) << buffered;
    EXPECT_EQ(streamer.ErrorMessage(), "Expected 24 bytes but 16 are read.") << buffered;
  }
}

}  // namespace
