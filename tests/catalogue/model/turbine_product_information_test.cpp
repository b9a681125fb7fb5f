// Product entries: the current record byte for byte, the older layouts and
// the results of the modes.
#include <gtest/gtest.h>

#include "byte_writer.h"
#include "catalogue/model/turbine_product_information_version11.h"
#include "catalogue/model/turbine_product_information_version12.h"
#include "entry_compare.h"
#include "sample_entries.h"

namespace {

// The fields of MakeProduct behind the tag, in the current layout.
TByteWriter ProductRecord(const TTurbineProductInformation& E, bool WithInputType) {
  // Values come from the entry's own getters, so a comparison with this record tests the order and
  // width of the fields rather than the sample values.
  TByteWriter w;
  w.Str(E.Name()).Str(E.Manufacturer()).Str(E.WTTYpe());
  w.Double(E.HubHeight()).Double(E.RotorWidth()).Int(E.CutInSpeed()).Int(E.CutOutSpeed());
  w.Double(E.Roughness()).Int(E.NrOfModes()).Int(E.ResultType());
  for (double s : E.Spectrum()) w.Double(s);
  w.Bool(false).Double(E.Modified());
  w.Int(static_cast<int32_t>(E.Notes().size()));
  for (const auto& line : E.Notes()) w.Str(line);
  w.Int(E.ModeInformationList().Count());
  // Each mode takes 25 speeds of 8 + 4 + 8 bytes, 500 in all. Speeds count from 1, so index 0 is
  // not written.
  for (const auto& mode : E.ModeInformationList())
    for (int v = 1; v <= 25; ++v)
      w.Double(mode.Lw()[v]).Int(mode.Power()[v]).Double(mode.LwHubHeight()[v]);
  // InputType is the last field of the current layout. Leaving it out gives the 1.2 record.
  if (WithInputType) w.Int(E.InputType());
  return w;
}

// Returns the complete stream with the tag in front, unlike ProductRecord, and fails the test if
// the streamer reports an error.
std::vector<uint8_t> Saved(const TTurbineInfo& E) {
  TMemoryStream stream;
  TBinaryStreamer fs(&stream);
  E.SaveToStream(fs, stream);
  EXPECT_FALSE(fs.ErrorEncountered());
  return stream.Bytes();
}

TEST(TurbineProductInformation, WritesTheCurrentRecordByteForByte) {
  auto e = MakeProduct(kThirdOctaveBandCount, 2);
  TByteWriter expected;
  // Product entries use tag 1 for third octaves and 0 for octaves.
  expected.Int(1).Bytes(ProductRecord(*e, true).Data());
  const std::vector<uint8_t> bytes = Saved(*e);
  EXPECT_EQ(bytes, expected.Data());
  // 4 + strings + 8 + 8 + 4 + 4 + 8 + 4 + 4 + 27x8 + 1 + 8 + notes + 4 + 2x500 + 4
  const size_t strings = (4 + 4 + 2 * e->Name().size()) + (4 + 4 + 2 * 8) + (4 + 4 + 2 * 5);
  // Text takes two bytes per character behind eight bytes of header, so ten characters need 28
  // bytes and two need 12. With the count of lines the notes come to 4 + 28 + 4 + 12 = 48 bytes.
  const size_t notes = 4 + (4 + 4 + 2 * 10) + 4 + (4 + 4 + 2 * 2);
  // The size is added up separately because the saved bytes and ProductRecord could both change
  // with the sample entry and still agree.
  EXPECT_EQ(bytes.size(),
            4 + strings + 8 + 8 + 4 + 4 + 8 + 4 + 4 + 27 * 8 + 1 + 8 + notes + 4 + 2 * 500 + 4);
}

TEST(TurbineProductInformation, OctaveEntryHasTagZero) {
  EXPECT_EQ(Saved(TTurbineProductInformation(kOctaveBandCount, 1))[0], 0);
}

TEST(TurbineProductInformation, ReadsBackWhatItWrites) {
  for (int size : {kOctaveBandCount, kThirdOctaveBandCount}) {
    auto e = MakeProduct(size, 3);
    e->EntryImage().SetSize(3, 2, 0xFF00FF00);
    TMemoryStream stream(Saved(*e));
    TBinaryStreamer fs(&stream);
    // Reading the tag also moves the stream to the first field, where LoadFromStream expects it.
    EXPECT_EQ(fs.StreamInteger(), size == kOctaveBandCount ? 0 : 1);
    // Created with no modes, so the modes found after loading come from the stream.
    TTurbineProductInformation loaded(size, 0);
    ASSERT_TRUE(loaded.LoadFromStream(fs, stream));
    EXPECT_EQ(stream.Position(), stream.Size());
    ExpectSameProduct(*e, loaded);
  }
}

TEST(TurbineProductInformationVersion12, ReadsTheRecordWithoutInputType) {
  auto e = MakeProduct(kOctaveBandCount, 2);
  TByteWriter w = ProductRecord(*e, false);
  w.Int(0x7777);  // the next value in the file stays unread
  TMemoryStream stream(w.Data());
  TBinaryStreamer fs(&stream);
  TTurbineProductInformationVersion12 loaded(kOctaveBandCount, 0);
  ASSERT_TRUE(loaded.LoadFromStream(fs, stream));
  // The old record ends before InputType, so the constructor's 0 stays. The source is set to 0 as
  // well before the two are compared.
  EXPECT_EQ(loaded.InputType(), 0);
  e->SetInputType(0);
  ExpectSameProduct(*e, loaded);
  // Reading the marker now proves that the loader stopped right behind the last mode and took no
  // bytes for the field its layout lacks.
  EXPECT_EQ(fs.StreamInteger(), 0x7777);
}

TEST(TurbineProductInformation, ModeCountBeyondTheDataIsDamageWithoutAllocating) {
  auto e = MakeProduct(kOctaveBandCount, 0);
  // Taken from ProductRecord and not from Saved, so there is no tag to skip before loading.
  std::vector<uint8_t> bytes = ProductRecord(*e, true).Data();
  // The mode count sits 8 bytes before the end (count, InputType). The size
  // check also tells the compiler that the copy stays inside the record.
  ASSERT_GE(bytes.size(), 8u);
  // The largest 32-bit count: at 500 bytes a mode it would need about a terabyte, so the loader
  // has to compare it with the remaining data before it makes room.
  const int32_t huge = 0x7FFFFFFF;
  std::memcpy(bytes.data() + bytes.size() - 8, &huge, 4);
  TMemoryStream stream(bytes);
  TBinaryStreamer fs(&stream);
  TTurbineProductInformation loaded(kOctaveBandCount, 0);
  EXPECT_FALSE(loaded.LoadFromStream(fs, stream));
  EXPECT_EQ(loaded.LoadStatus(), lsDamaged);
  EXPECT_FALSE(loaded.LoadError().empty());
  EXPECT_EQ(loaded.ModeInformationList().Count(), 0);
}

TEST(TurbineProductInformation, MinMaxOverEnteredLevelsCountsZero) {
  TTurbineProductInformation e(kOctaveBandCount, 2);
  double min = 0, max = 0;
  // New modes hold kNoValue at every speed, so there is no entered level yet and both results must
  // change from 0 to kNoValue.
  e.getMinMaxResults(min, max);
  ExpectClose(kNoValue, min);
  ExpectClose(kNoValue, max);

  // A level of 0 counts as entered here, whereas measurement entries skip it in their minimum and
  // maximum.
  e.ModeInformationList()[0].Lw()[3] = 0.0;
  e.ModeInformationList()[1].Lw()[7] = 104.5;
  e.ModeInformationList()[1].LwHubHeight()[8] = 120.0;  // not an entered level
  e.getMinMaxResults(min, max);
  ExpectClose(0.0, min);
  ExpectClose(104.5, max);
}

TEST(TurbineProductInformation, SetNrOfModesKeepsTheFirstModes) {
  auto e = MakeProduct(kOctaveBandCount, 3);
  // A second entry from the same arguments serves as reference, because SetNrOfModes changes the
  // first one in place.
  const auto source = MakeProduct(kOctaveBandCount, 3);
  e->SetNrOfModes(2);
  EXPECT_EQ(e->NrOfModes(), 2);
  ASSERT_EQ(e->ModeInformationList().Count(), 2);
  for (int m = 0; m < 2; ++m)
    for (int v = 1; v <= 25; ++v) {
      ExpectClose(source->ModeInformationList()[m].Lw()[v], e->ModeInformationList()[m].Lw()[v]);
      EXPECT_EQ(source->ModeInformationList()[m].Power()[v],
                e->ModeInformationList()[m].Power()[v]);
    }
  e->SetNrOfModes(4);
  ASSERT_EQ(e->ModeInformationList().Count(), 4);
  // Modes added by growing the list start without levels.
  ExpectClose(kNoValue, e->ModeInformationList()[3].Lw()[1]);
}

TEST(TurbineProductInformation, CloneCopiesModesAndInputTypeAndIsIndependent) {
  auto e = MakeProduct(kThirdOctaveBandCount, 2);
  auto copy = e->Clone();
  EXPECT_EQ(copy->InputType(), 1);
  EXPECT_EQ(copy->Name(), u"复制" + e->Name());
  copy->SetName(e->Name());
  ExpectSameProduct(*e, *copy);
  copy->ModeInformationList()[1].Lw()[10] = 1.0;
  // The source keeps its sample level for mode 1 at speed 10, 90 + 1 + 2.5 = 93.5.
  ExpectClose(90.0 + 1 + 10 * 0.25, e->ModeInformationList()[1].Lw()[10]);
  EXPECT_EQ(e->CloneEntry()->Kind(), ekProduct);
}

// A version 1.0/1.1 record in UTF-16 form.
struct TOldRecord {
  // Kind 0 stands for 9 octave bands. Bytes writes 27 bands for other values.
  int32_t SpectrumKind = 0;
  int32_t NoteLines = 1;
  int32_t Modes = 1;
  // The old layout stores power as a double where the current one has an integer, so loading has
  // to round.
  double Power = 1500.0;

  std::vector<uint8_t> Bytes() const {
    TByteWriter w;
    w.Str(u"Alt").Str(u"Hersteller").Str(u"T1");
    // Compared with the current record, rotor width is missing behind the hub height and the
    // result type is missing before the spectrum kind.
    w.Double(65.0).Int(4).Int(24).Double(0.2).Int(Modes).Int(SpectrumKind);
    w.Doubles(SpectrumKind == 0 ? 9 : 27, -7.5);
    w.Bool(false).Double(40000.0);
    w.Int(NoteLines);
    for (int i = 0; i < NoteLines; ++i) w.Str(u"n");
    // The mode count appears twice in the old record, once in the header and once more in front of
    // the mode data.
    w.Int(Modes);
    for (int m = 0; m < Modes; ++m)
      for (int v = 1; v <= 25; ++v) w.Double(80.0 + v).Double(Power);
    return w.Data();
  }
};

bool LoadOld(const TOldRecord& R, TTurbineProductInformationVersion11& E) {
  TMemoryStream stream(R.Bytes());
  TBinaryStreamer fs(&stream);
  return E.LoadFromStream(fs, stream);
}

TEST(TurbineProductInformationVersion11, ReadsTheOldLayout) {
  TOldRecord r;
  // A kind other than 0 or 1 shows that the loader takes a nonzero value as third octaves.
  r.SpectrumKind = 5;
  r.Modes = 2;
  TTurbineProductInformationVersion11 e(kOctaveBandCount, 0);
  ASSERT_TRUE(LoadOld(r, e));
  EXPECT_EQ(e.Name(), u"Alt");
  EXPECT_EQ(e.Manufacturer(), u"Hersteller");
  EXPECT_EQ(e.WTTYpe(), u"T1");
  ExpectClose(65.0, e.HubHeight());
  EXPECT_EQ(e.CutInSpeed(), 4);
  EXPECT_EQ(e.CutOutSpeed(), 24);
  ExpectClose(0.2, e.Roughness());
  EXPECT_EQ(e.NrOfModes(), 2);
  // The entry was created with 9 bands. The record decides, and the frequencies must follow the
  // new size, ending at 10000 Hz.
  EXPECT_EQ(e.SpectrumSize(), 27);
  ExpectClose(std::vector<double>(27, -7.5), e.Spectrum());
  ExpectClose(10000.0, e.FreqSpectrum().back());
  ExpectClose(40000.0, e.Modified());
  EXPECT_EQ(e.Notes(), std::vector<std::u16string>{u"n"});
  ASSERT_EQ(e.ModeInformationList().Count(), 2);
  ExpectClose(105.0, e.ModeInformationList()[1].Lw()[25]);
  EXPECT_EQ(e.ModeInformationList()[1].Power()[25], 1500);
  // Fields the old layout lacks keep the constructor's values.
  ExpectClose(60.0, e.RotorWidth());
  EXPECT_EQ(e.ResultType(), mtAWeighted);
  ExpectClose(kNoValue, e.ModeInformationList()[0].LwHubHeight()[1]);
  EXPECT_EQ(e.InputType(), 0);
}

TEST(TurbineProductInformationVersion11, RefusesTooManyNotesOrModes) {
  // The pairs sit on both sides of each limit: 254 notes and 6 modes still load, 255 notes or 7
  // modes do not.
  struct TCase {
    int32_t Notes, Modes;
    bool Read;
  } cases[] = {{254, 1, true}, {255, 1, false}, {1, 6, true}, {1, 7, false}};
  for (const TCase& c : cases) {
    TOldRecord r;
    r.NoteLines = c.Notes;
    r.Modes = c.Modes;
    TTurbineProductInformationVersion11 e(kOctaveBandCount, 0);
    EXPECT_EQ(LoadOld(r, e), c.Read) << c.Notes << " notes, " << c.Modes << " modes";
    if (!c.Read) {
      // The record itself is complete, so the status is lsRefused and not lsDamaged, which a count
      // beyond the data gives.
      EXPECT_EQ(e.LoadStatus(), lsRefused);
      EXPECT_EQ(e.LoadError(), "当打开要求的文档时出现错误");
    }
  }
}

TEST(TurbineProductInformationVersion11, RoundsPowersHalfToEven) {
  struct TCase {
    // Halves go to the even neighbour: 12.5 falls to 12 while 13.5 rises to 14, and -1.5 becomes
    // -2. Rounding halves away from zero would fail on 12.5 and -0.5.
    double Power;
    int32_t Expected;
  } cases[] = {{12.5, 12}, {13.5, 14}, {-0.5, 0}, {-1.5, -2}, {7.49, 7}};
  for (const TCase& c : cases) {
    TOldRecord r;
    r.Power = c.Power;
    TTurbineProductInformationVersion11 e(kOctaveBandCount, 0);
    ASSERT_TRUE(LoadOld(r, e));
    EXPECT_EQ(e.ModeInformationList()[0].Power()[1], c.Expected) << c.Power;
  }
  TOldRecord r;
  // 1e12 is far above 2147483647, the largest 32-bit integer, so the load is refused instead of
  // storing a wrong power.
  r.Power = 1e12;  // no Integer
  TTurbineProductInformationVersion11 e(kOctaveBandCount, 0);
  EXPECT_FALSE(LoadOld(r, e));
  EXPECT_EQ(e.LoadStatus(), lsRefused);
}

}  // namespace
