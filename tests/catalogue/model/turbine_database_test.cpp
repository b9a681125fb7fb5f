// The catalogue file: versions, tags, damaged files and safe saving.
#include "catalogue/model/turbine_database.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "byte_writer.h"
#include "catalogue/model/bmp_codec.h"
#include "catalogue/model/catalogue_file_stream.h"
#include "entry_compare.h"
#include "lib/buffered_stream.h"
#include "lib/stream_errors.h"
#include "sample_entries.h"

namespace {

namespace fs = std::filesystem;

// Compared with the first 8 bytes of a saved catalogue, where the version stands.
const std::vector<uint8_t> kVersion14 = {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xF6, 0x3F};

// A file that cannot be opened gives an empty vector and no error, so a comparison with expected
// bytes fails in that case.
std::vector<uint8_t> ReadFile(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file image of a catalogue, end marker included.
std::vector<uint8_t> FileImage(const TTurbineDatabase& Db) {
  // SaveToStream leaves out the end marker, which has to be written separately to get the same
  // bytes as SaveToFile.
  TMemoryStream stream;
  TBinaryStreamer streamer(&stream);
  Db.SaveToStream(streamer, stream);
  streamer.WriteEndMarker();
  EXPECT_FALSE(streamer.ErrorEncountered());
  return stream.Bytes();
}

// What a load returned, whether the end marker followed the data, and whether the stream was then
// used up to its last byte.
struct TLoaded {
  bool Result = false;
  bool EndMarker = false;
  bool AtEnd = false;
};

TLoaded Load(TTurbineDatabase& Db, const std::vector<uint8_t>& Bytes) {
  TMemoryStream stream(Bytes);
  TBinaryStreamer streamer(&stream);
  TLoaded r;
  // The order matters: the end marker is looked for where the load stopped, and AtEnd is taken
  // after it. Both are filled in even when the load returns false, so they mean something only for
  // a load that succeeded.
  r.Result = Db.LoadFromStream(streamer, stream);
  r.EndMarker = streamer.ReadEndMarker();
  r.AtEnd = stream.Position() == stream.Size();
  return r;
}

void ExpectSameEntry(const TTurbineInfo& A, const TTurbineInfo& B) {
  // The casts below rely on both entries being of the same kind. A mismatch leaves this function
  // at once, but the calling test goes on.
  ASSERT_EQ(A.Kind(), B.Kind());
  if (A.Kind() == ekProduct)
    ExpectSameProduct(static_cast<const TTurbineProductInformation&>(A),
                      static_cast<const TTurbineProductInformation&>(B));
  else
    ExpectSameMeasurement(static_cast<const TTurbineMeasurementInformation&>(A),
                          static_cast<const TTurbineMeasurementInformation&>(B));
}

// Three entries, two of them with a picture directly before the next entry.
void FillSample(TTurbineDatabase& Db) {
  Db.SetDBName(u"Katalog Nord");
  auto product = MakeProduct(kThirdOctaveBandCount, 2);
  product->EntryImage().SetSize(7, 5, 0xFF336699);
  product->EntryImage().SetPixel(6, 4, 0xFF000000);
  Db.Add(std::move(product));
  auto measurement = MakeMeasurement(kOctaveBandCount, 3, 2, 2);
  measurement->EntryImage().SetSize(2, 9, 0xFFABCDEF);
  Db.Add(std::move(measurement));
  // The sample mixes both kinds and both band counts. The last entry has no picture, so a load
  // must also tell from the record that none follows.
  Db.Add(MakeProduct(kOctaveBandCount, 1));
}

// Gives each test a fresh directory of its own and removes it with its contents afterwards, so
// counting the files in it shows what a save left behind.
class TTurbineDatabaseFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/catalogue_model_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    FDir = pattern;
  }
  void TearDown() override { fs::remove_all(FDir); }
  std::string PathOf(const char* Name) const { return (FDir / Name).string(); }
  size_t FilesInDir() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(FDir), fs::directory_iterator()));
  }

  fs::path FDir;
};

TEST_F(TTurbineDatabaseFile, WritesAnEmptyCatalogueIn28Bytes) {
  TTurbineDatabase db;
  db.SaveToFile(PathOf("empty.wt"));
  // The 28 bytes are 8 for the version, 4 for the empty name, 4 for the entry count and 12 for the
  // end marker.
  const std::vector<uint8_t> expected = {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xF6, 0x3F, 0, 0,
                                         0,    0,    0,    0,    0,    0,    2,    0,    0, 0,
                                         2,    0,    0,    0,    0x0D, 0,    0x0A, 0};
  EXPECT_EQ(ReadFile(PathOf("empty.wt")), expected);
}

TEST_F(TTurbineDatabaseFile, SavesAndLoadsEveryEntryThroughAFile) {
  TTurbineDatabase db;
  FillSample(db);
  db.SaveToFile(PathOf("cat.wt"));
  EXPECT_EQ(ReadFile(PathOf("cat.wt")), FileImage(db));

  TTurbineDatabase loaded;
  ASSERT_TRUE(loaded.LoadFromFile(PathOf("cat.wt")));
  EXPECT_FALSE(loaded.Damaged());
  EXPECT_EQ(loaded.DBName(), u"Katalog Nord");
  ASSERT_EQ(loaded.Count(), 3);
  for (int i = 0; i < 3; ++i) ExpectSameEntry(*db.GetItems(i), *loaded.GetItems(i));
  // Saving again replaces the file with the same bytes.
  loaded.SaveToFile(PathOf("cat.wt"));
  EXPECT_EQ(ReadFile(PathOf("cat.wt")), FileImage(db));
  // One directory entry after two saves: the second replaced the file and left nothing beside it.
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(TTurbineDatabaseFile, SaveThatFailsMidwayLeavesTheOldFileIntact) {
  const std::string name = PathOf("cat.wt");
  TTurbineDatabase old;
  old.Add(MakeProduct(kOctaveBandCount, 1));
  old.SaveToFile(name);
  const std::vector<uint8_t> before = ReadFile(name);

  TTurbineDatabase big;
  // One entry holds 10 measured records of 8 * 56 bytes and 5 background records of 8 * 29, over
  // 5600 bytes. Twenty of them exceed 110,000 bytes, far beyond the limit set below.
  for (int i = 0; i < 20; ++i) big.Add(MakeMeasurement(kThirdOctaveBandCount, 10, 5, 2));

  // Files may not grow beyond 16 KiB while saving: the write fails midway
  // (also for root, unlike a read-only directory).
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, whose default action ends the process. With the signal
  // ignored the write returns an error, which the save can turn into an exception.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Lowering the soft limit alone allows it to be raised again later without special rights.
  limited.rlim_cur = 16 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The exception is caught and noted here, not left to end the test, so that the limit and the
  // signal handler are put back in either case. Both belong to the whole process and would affect
  // the tests that follow.
  bool raised = false;
  try {
    big.SaveToFile(name);
  } catch (const EStreamError& e) {
    raised = true;
    // The message must name the file the caller asked for.
    EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_TRUE(raised);
  EXPECT_EQ(ReadFile(name), before);
  EXPECT_EQ(FilesInDir(), 1u);  // no temporary file left behind
}

TEST_F(TTurbineDatabaseFile, TextTooLongToReadBackIsRefusedAndTheOldFileStays) {
  const std::string name = PathOf("cat.wt");
  // Lengths are counted in 16-bit code units. The first text is exactly at the limit and must
  // pass, the second is one unit over it.
  const std::u16string longest(TBinaryStreamer::kMaxStringLength, u'x');
  const std::u16string tooLong = longest + u'y';
  // Each text field of the file in turn holds one code unit too many.
  const std::function<void(TTurbineDatabase&, const std::u16string&)> fields[] = {
      [](TTurbineDatabase& Db, const std::u16string& T) { Db.SetDBName(T); },
      [](TTurbineDatabase& Db, const std::u16string& T) { Db.GetItems(1)->SetName(T); },
      [](TTurbineDatabase& Db, const std::u16string& T) { Db.GetItems(1)->SetManufacturer(T); },
      [](TTurbineDatabase& Db, const std::u16string& T) { Db.GetItems(1)->SetWTTYpe(T); },
      [](TTurbineDatabase& Db, const std::u16string& T) { Db.GetItems(1)->Notes().push_back(T); },
  };
  // Each round starts from a new sample, so a long text set in one field does not carry over into
  // the next round.
  for (size_t f = 0; f < std::size(fields); ++f) {
    TTurbineDatabase db;
    FillSample(db);
    fields[f](db, longest);
    db.SaveToFile(name);  // the longest text that reads back
    TTurbineDatabase loaded;
    ASSERT_TRUE(loaded.LoadFromFile(name)) << f;
    EXPECT_FALSE(loaded.Damaged()) << f;
    ASSERT_EQ(loaded.Count(), 3) << f;
    for (int i = 0; i < 3; ++i) ExpectSameEntry(*db.GetItems(i), *loaded.GetItems(i));

    const std::vector<uint8_t> before = ReadFile(name);
    // For the setters the longer text replaces the longest allowed one. For the notes it is
    // appended, so the entry then holds both lines and the second one causes the refusal.
    fields[f](db, tooLong);
    EXPECT_THROW(db.SaveToFile(name), EWriteError) << f;
    // The refusal must come before the old file is touched: its bytes stay, and no further file
    // appears next to it.
    EXPECT_EQ(ReadFile(name), before) << f;
    EXPECT_EQ(FilesInDir(), 1u) << f;
  }
}

TEST_F(TTurbineDatabaseFile, LoadsAFileOfManyBlocksAndRaisesForAFileCutWhileRead) {
  const std::string name = PathOf("big.wt");
  TTurbineDatabase db;
  for (int i = 0; i < 40; ++i) db.Add(MakeMeasurement(kThirdOctaveBandCount, 10, 5, 2));
  db.SaveToFile(name);
  // Guards the test itself: with a file of fewer blocks, few or no records would lie across a
  // block edge and the load would prove little.
  ASSERT_GT(fs::file_size(name), 3u * TBufferedStream::kBlockSize) << "entries cross block edges";
  TTurbineDatabase loaded;
  ASSERT_TRUE(loaded.LoadFromFile(name));
  EXPECT_FALSE(loaded.Damaged()) << loaded.DamageMessage();
  ASSERT_EQ(loaded.Count(), 40);
  for (int i = 0; i < 40; ++i) ExpectSameEntry(*db.GetItems(i), *loaded.GetItems(i));

  // Cut behind the reader's back: the file could not be read, it is not damaged.
  TCatalogueFileStream file(name);
  std::vector<uint8_t> bytes(100);
  ASSERT_EQ(file.Read(bytes.data(), 100), 100);
  // The first read took bytes 0 to 99. The next asks for 100 to 199, but the file now ends at 150,
  // so 50 bytes are missing. The stream must raise and name the position reached, not hand back a
  // short count that looks like a damaged catalogue.
  fs::resize_file(name, 150);
  try {
    file.Read(bytes.data(), 100);
    FAIL() << "no exception";
  } catch (const EReadError& e) {
    EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("150 of "), std::string::npos) << e.what();
  }
}

TEST_F(TTurbineDatabaseFile, ErrorsOpeningOrCreatingReachTheCaller) {
  TTurbineDatabase db;
  // A missing file has its own exception type, EFOpenError. The other two cases, a target in a
  // directory that does not exist and a directory given as the file, are checked for EStreamError.
  EXPECT_THROW(db.LoadFromFile(PathOf("missing.wt")), EFOpenError);
  EXPECT_THROW(db.SaveToFile(PathOf("no/such/dir.wt")), EStreamError);
  EXPECT_THROW(db.LoadFromFile(FDir.string()), EStreamError);  // a directory
}

TEST_F(TTurbineDatabaseFile, SavingKeepsThePermissionsOfTheOldFile) {
  const std::string name = PathOf("cat.wt");
  TTurbineDatabase db;
  db.SaveToFile(name);
  // The permissions are set explicitly because those of a newly created file depend on the umask
  // of the process. A save that puts a new file in place of the old one has to carry them over.
  fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  db.SaveToFile(name);
  EXPECT_EQ(fs::status(name).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TTurbineDatabaseFile, SavingThroughASymbolicLinkReplacesTheFileItNames) {
  const std::string name = PathOf("cat.wt");
  TTurbineDatabase db;
  db.SaveToFile(name);
  fs::create_symlink(name, PathOf("link.wt"));
  // The added entry makes the new bytes differ from the old ones, so the comparison below fails if
  // the save through the link did not reach the file behind it.
  db.Add(MakeProduct(kOctaveBandCount, 1));
  db.SaveToFile(PathOf("link.wt"));
  // The link must still be a link: a save that renamed its result onto the link's own name would
  // turn it into a regular file and leave the target with the old entries.
  EXPECT_TRUE(fs::is_symlink(PathOf("link.wt")));
  EXPECT_EQ(ReadFile(name), FileImage(db));
}

TEST(TurbineDatabase, StreamSizeIsWhatSaveToStreamWrites) {
  TTurbineDatabase db;
  FillSample(db);
  // Empty notes and an empty manufacturer cover the case where a field consists of its length or
  // count alone.
  db.GetItems(2)->Notes().clear();
  db.GetItems(2)->SetManufacturer(u"");
  // The size depends on the string form, so both the single-byte and the 16-bit form are compared
  // with what is really written.
  for (bool ansi : {false, true}) {
    TMemoryStream stream;
    TBinaryStreamer fs(&stream);
    fs.SetANSI(ansi);
    db.SaveToStream(fs, stream);
    EXPECT_EQ(stream.Size(), db.StreamSize(ansi)) << ansi;
    EXPECT_EQ(stream.Position(), stream.Size()) << ansi;
  }
  // Writing over the start of a longer stream leaves the bytes behind alone.
  std::vector<uint8_t> longer = FileImage(db);
  // The image is saved over itself with 100 foreign bytes behind it. The whole buffer must stay
  // equal, so saving must neither cut the stream off nor write beyond the catalogue's own size.
  longer.insert(longer.end(), 100, 0xAB);
  TMemoryStream stream(longer);
  TBinaryStreamer fs(&stream);
  db.SaveToStream(fs, stream);
  EXPECT_EQ(stream.Bytes(), longer);
}

TEST(TurbineDatabase, ReadsAnUnknownVersionAsAnEmptyCatalogueWithItsName) {
  TByteWriter w;
  // The version lies between the known 1.2 and 1.4. The name is still read, but the count of 2
  // behind it is not followed: the list stays empty, and that is not reported as damage.
  w.Double(1.3).Str(u"Neu").Int(2).Int(0).Int(0);
  TTurbineDatabase db;
  EXPECT_TRUE(Load(db, w.Data()).Result);
  EXPECT_EQ(db.DBName(), u"Neu");
  EXPECT_EQ(db.Count(), 0);
  EXPECT_FALSE(db.Damaged());
}

// A file that is no catalogue (a layout's JSON here) has no known version
// either: it is refused as such, not read as a damaged catalogue with nothing
// in it, which the window would then hold as changed.
TEST(TurbineDatabase, AFileThatIsNoCatalogueIsOfAnUnknownVersionNotDamaged) {
  const std::string text = "{\n    \"format\": \"velmora-layout\",\n    \"version\": 2\n}\n";
  TTurbineDatabase db;
  EXPECT_TRUE(Load(db, std::vector<uint8_t>(text.begin(), text.end())).Result);
  // The load returns true here, so a caller has to ask IsKnownVersion to tell a foreign file from
  // an empty catalogue.
  EXPECT_FALSE(TTurbineDatabase::IsKnownVersion(db.FileVersion()));
  EXPECT_FALSE(db.Damaged());
  EXPECT_EQ(db.Count(), 0);
  EXPECT_TRUE(db.DBName().empty());
}

TEST(TurbineDatabase, ReadsVersion10FileWithSingleByteStrings) {
  TByteWriter w;
  // In version 1.0 strings have one byte per character; the byte E9 must arrive as the code unit
  // U+00E9.
  w.Double(1.0).Ansi("Alt\xE9").Int(1);
  w.Ansi("WEA").Ansi("").Ansi("X");  // name, manufacturer, type
  w.Double(70.0).Int(3).Int(25).Double(0.3).Int(1).Int(0).Doubles(9, -9.0);
  w.Bool(false).Double(36000.0).Int(1).Ansi("Notiz").Int(1);
  // One pair of level and power for each of the 25 wind speeds. The power is stored as a Double
  // and kept as an integer: 2.5 is expected as 2.
  for (int v = 1; v <= 25; ++v) w.Double(100.0).Double(2.5);
  w.Byte(0x0D).Byte(0x0A);  // the 2-byte end marker
  TTurbineDatabase db;
  const TLoaded r = Load(db, w.Data());
  EXPECT_TRUE(r.Result);
  EXPECT_TRUE(r.EndMarker);
  // Reaching the last byte shows that the version 1.0 fields and the short end marker were read at
  // their right widths.
  EXPECT_TRUE(r.AtEnd);
  EXPECT_FALSE(db.Damaged());
  EXPECT_EQ(db.DBName(), u"Alt\u00E9");
  ASSERT_EQ(db.Count(), 1);
  const auto& e = static_cast<const TTurbineProductInformation&>(*db.GetItems(0));
  EXPECT_EQ(e.Name(), u"WEA");
  EXPECT_EQ(e.WTTYpe(), u"X");
  EXPECT_EQ(e.Notes(), std::vector<std::u16string>{u"Notiz"});
  EXPECT_EQ(e.SpectrumSize(), 9);
  EXPECT_EQ(e.ModeInformationList()[0].Power()[25], 2);
}

TEST(TurbineDatabase, RefusedVersion11EntryStopsTheLoadWithItsText) {
  TByteWriter w;
  w.Double(1.1).Str(u"Alt").Int(3);
  // Writes one product record of the old layout without picture and without modes; the number of
  // note lines is what the cases vary.
  auto record = [&w](int32_t NoteLines) {
    w.Str(u"E").Str(u"").Str(u"").Double(70.0).Int(3).Int(25).Double(0.3).Int(0).Int(0);
    w.Doubles(9, -9.0).Bool(false).Double(36000.0).Int(NoteLines);
    for (int i = 0; i < NoteLines; ++i) w.Str(u"n");
    w.Int(0);
  };
  record(2);
  record(255);
  record(2);
  TTurbineDatabase db;
  EXPECT_FALSE(Load(db, w.Data()).Result);
  EXPECT_EQ(db.LoadError(), "当打开要求的文档时出现错误");
  // The first record is complete and stays. The second, with 255 note lines, stops the load, so
  // the valid third one is not read either.
  EXPECT_EQ(db.Count(), 1);  // entries read before stay
}

TEST(TurbineDatabase, Version12EntriesAreWrittenBackInTheCurrentLayout) {
  // A 1.2 file with an octave measurement entry.
  auto source = MakeMeasurement(kOctaveBandCount, 2, 1, 1);
  // The 1.2 record does not carry this field, so the source has to hold the value a load fills in
  // for the two entries to be equal.
  source->SetBackgroundCorrectionType(1);
  TByteWriter w;
  // One entry, with tag 2 for a measurement with octave bands. The tag is written here, which is
  // why it is removed from the record below.
  w.Double(1.2).Str(u"Alt").Int(1).Int(2);
  {
    TMemoryStream record;
    TBinaryStreamer fs(&record);
    source->SaveToStream(fs, record);
    std::vector<uint8_t> bytes = record.Bytes();
    // Drop the tag (written above) and BackgroundCorrectionType (4 bytes
    // behind tag, 3 strings, 3 Doubles and 5 Integers).
    const size_t at = 4 + (4 + 4 + 22) + (4 + 4 + 8) + (4 + 4 + 6) + 3 * 8 + 5 * 4;
    // The later range goes first: the offset 4 + 30 + 16 + 14 + 24 + 20 = 108 counts from the tag
    // and would be 4 too large once the tag is gone.
    bytes.erase(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + 4));
    bytes.erase(bytes.begin(), bytes.begin() + 4);
    w.Bytes(bytes);
  }
  w.EndMarker();
  TTurbineDatabase db;
  ASSERT_TRUE(Load(db, w.Data()).Result);
  ASSERT_EQ(db.Count(), 1);
  EXPECT_FALSE(db.Damaged());
  ExpectSameEntry(*source, *db.GetItems(0));

  const std::vector<uint8_t> saved = FileImage(db);
  EXPECT_TRUE(std::equal(kVersion14.begin(), kVersion14.end(), saved.begin()));
  // The version takes 8 bytes, the name of three characters 4 + 4 + 6 and the count 4, so the tag
  // stands at 26. It must still be 2 after the conversion.
  const size_t tagAt = 8 + (4 + 4 + 6) + 4;
  EXPECT_EQ(saved[tagAt], 2);
  EXPECT_EQ(saved.size(), w.Size() + 4);  // BackgroundCorrectionType added
}

// The low byte of 0x100 is 0, of 0x7701 is 1 and of 0x202 is 2, so they act like those tags. Low
// bytes above 2, such as 3, 4 or the 0xFF of -1, give a measurement with 27 bands.
TEST(TurbineDatabase, OnlyTheLowByteOfATagCounts) {
  struct TCase {
    int32_t Tag;
    TEntryKind Kind;
    int Size;
  } cases[] = {{0, ekProduct, 9},       {0x100, ekProduct, 9},  {1, ekProduct, 27},
               {0x7701, ekProduct, 27}, {2, ekMeasurement, 9},  {0x202, ekMeasurement, 9},
               {3, ekMeasurement, 27},  {4, ekMeasurement, 27}, {-1, ekMeasurement, 27}};
  for (const TCase& c : cases) {
    for (bool version12 : {false, true}) {
      auto e = TTurbineDatabase::CreateEntryForTag(c.Tag, version12);
      EXPECT_EQ(e->Kind(), c.Kind) << c.Tag;
      EXPECT_EQ(e->SpectrumSize(), c.Size) << c.Tag;
    }
  }
  // Through a file: a product record behind the tag 0x100.
  auto product = MakeProduct(kOctaveBandCount, 1);
  TTurbineDatabase one;
  one.Add(product->Clone());
  std::vector<uint8_t> bytes = FileImage(one);
  const size_t tagAt = 8 + 4 + 4;  // behind the version, the empty name and the count
  // The second byte of the little-endian tag: the stored 0 becomes 0x100.
  bytes[tagAt + 1] = 0x01;
  TTurbineDatabase db;
  ASSERT_TRUE(Load(db, bytes).Result);
  ASSERT_EQ(db.Count(), 1);
  EXPECT_EQ(db.GetItems(0)->Kind(), ekProduct);
}

TEST(TurbineDatabase, ListOperationsFindEntriesByIdentityAndHandThemOver) {
  TTurbineDatabase db;
  db.Insert(0, MakeProduct(kOctaveBandCount, 1));
  // SetItems replaces the entry at the index, so the count stays 1 and the mode count becomes 2.
  db.SetItems(0, MakeProduct(kOctaveBandCount, 2));
  EXPECT_EQ(db.Count(), 1);
  EXPECT_EQ(db.GetItems(0)->NrOfModes(), 2);
  db.Add(MakeMeasurement(kOctaveBandCount, 1, 1, 1));

  TTurbineProductInformation stranger(kOctaveBandCount, 1);
  EXPECT_EQ(db.Remove(&stranger), -1);
  EXPECT_EQ(db.Count(), 2);

  // The raw pointer stays valid across Extract and Insert, because the same object is handed out
  // and back and not copied. That lets indexOf find it again at its new place.
  TTurbineInfo* measurement = db.GetItems(1);
  std::unique_ptr<TTurbineInfo> out = db.Extract(1);
  EXPECT_EQ(out.get(), measurement);
  EXPECT_EQ(db.indexOf(measurement), -1);
  db.Insert(0, std::move(out));
  EXPECT_EQ(db.indexOf(measurement), 0);
  EXPECT_EQ(db.Remove(measurement), 0);
  db.Delete(0);
  EXPECT_EQ(db.Count(), 0);
  EXPECT_EQ(db.indexOf(&stranger), -1);
}

TEST(TurbineDatabase, CutAtAnyByteKeepsTheCompleteEntriesAndReportsDamage) {
  TTurbineDatabase db;
  FillSample(db);
  const std::vector<uint8_t> full = FileImage(db);
  // Where each entry record ends in the file.
  std::vector<size_t> ends;
  {
    // The name of 12 characters takes 4 + 4 + 24 bytes, so the first record starts at 8 + 32 + 4 =
    // 44. Saving the entries one by one then gives the length of each record, tag included.
    size_t at = 8 + (4 + 4 + 2 * db.DBName().size()) + 4;
    for (const auto& e : db) {
      TMemoryStream record;
      TBinaryStreamer fs(&record);
      e->SaveToStream(fs, record);
      at += record.Bytes().size();
      ends.push_back(at);
    }
  }
  const size_t dataEnd = ends.back();
  ASSERT_EQ(dataEnd + 12, full.size());
  // cut is the number of bytes kept, from an empty file up to one byte short of the whole.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    TTurbineDatabase loaded;
    const std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<long>(cut));
    EXPECT_TRUE(Load(loaded, part).Result) << cut;
    // A cut within the last 12 bytes loses part of the end marker but no entry, and is not damage.
    // A cut before that is damage, yet the load still returns true.
    EXPECT_EQ(loaded.Damaged(), cut < dataEnd) << cut;
    // An entry counts as complete when its last byte lies within the part: an end equal to cut is
    // included.
    const auto complete = static_cast<int>(
        std::count_if(ends.begin(), ends.end(), [cut](size_t e) { return e <= cut; }));
    ASSERT_EQ(loaded.Count(), complete) << cut;
    for (int i = 0; i < complete; ++i) ExpectSameEntry(*db.GetItems(i), *loaded.GetItems(i));
  }
}

TEST(TurbineDatabase, Version11FileCutAtAnyByteKeepsTheCompleteEntriesAndReportsDamage) {
  // Two entries of the old layout, the first with a picture. A cut is damage
  // like any other, with the complete entries kept, except inside the
  // picture: a bitmap that cannot be read refuses the file.
  const std::vector<uint8_t> picture = TBmpCodec::EncodeBitmap(TPicture(3, 2, 0xFF405060));
  TByteWriter w;
  w.Double(1.1).Str(u"Alt").Int(2);
  std::vector<size_t> ends;
  size_t pictureAt = 0;
  for (int e = 0; e < 2; ++e) {
    // The last Int here chooses the bands: 0 for the 9 octave bands of the first entry, 1 for the
    // 27 third-octave bands of the second. The Bool on the next line says whether a picture
    // follows.
    w.Str(u"E").Str(u"M").Str(u"").Double(70.0).Int(3).Int(25).Double(0.3).Int(1).Int(e);
    w.Doubles(e == 0 ? 9 : 27, -9.0).Bool(e == 0).Double(36000.0 + e).Int(1).Str(u"n").Int(1);
    for (int v = 1; v <= 25; ++v) w.Double(90.0 + v).Double(1000.0 + v);
    if (e == 0) {
      // The picture is the last part of the record, behind the modes, so it reaches from here to
      // the end of the first record.
      pictureAt = w.Size();
      w.Bytes(picture);
    }
    ends.push_back(w.Size());
  }
  const std::vector<uint8_t> full = w.Data();
  for (size_t cut = 0; cut < full.size(); ++cut) {
    TTurbineDatabase loaded;
    const std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<long>(cut));
    // A cut exactly at the picture's start counts as inside, because the flag promised a bitmap
    // and no byte of it is there. A cut at the end of the record leaves it whole and is ordinary
    // damage in the second entry.
    const bool inPicture = cut >= pictureAt && cut < ends[0];
    EXPECT_EQ(Load(loaded, part).Result, !inPicture) << cut;
    EXPECT_EQ(loaded.Damaged(), !inPicture) << cut;
    const auto complete = static_cast<int>(
        std::count_if(ends.begin(), ends.end(), [cut](size_t e) { return e <= cut; }));
    ASSERT_EQ(loaded.Count(), complete) << cut;
  }
  TTurbineDatabase loaded;
  ASSERT_TRUE(Load(loaded, full).Result);
  // No end marker was written to this image, and its absence alone is not damage.
  EXPECT_FALSE(loaded.Damaged());
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.GetItems(0)->EntryImage().Width(), 3);
  // The date 36000 + 1 belongs to the second record, so finding it shows that reading went on at
  // the right byte behind the bitmap.
  ExpectClose(36001.0, loaded.GetItems(1)->Modified());
}

TEST(TurbineDatabase, HugeEntryCountIsDamageAndTheEntriesPresentAreRead) {
  TTurbineDatabase db;
  db.Add(MakeProduct(kOctaveBandCount, 1));
  db.Add(MakeMeasurement(kOctaveBandCount, 1, 0, 1));
  std::vector<uint8_t> bytes = FileImage(db);
  const int32_t huge = 0x7FFFFFFF;
  // The count stands at offset 12, behind the version and the length of the empty name. It now
  // claims 2147483647 entries where two are present, so the load has to stop at the end of the
  // data and must not trust the count.
  std::memcpy(bytes.data() + 8 + 4, &huge, 4);
  TTurbineDatabase loaded;
  EXPECT_TRUE(Load(loaded, bytes).Result);
  EXPECT_TRUE(loaded.Damaged());
  EXPECT_FALSE(loaded.DamageMessage().empty());
  ASSERT_EQ(loaded.Count(), 2);
  ExpectSameEntry(*db.GetItems(1), *loaded.GetItems(1));
}

}  // namespace
