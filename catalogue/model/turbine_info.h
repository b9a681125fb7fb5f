#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/model/picture.h"
#include "catalogue/model/result_type.h"
#include "lib/binary_streamer.h"
#include "lib/date_time.h"
#include "lib/stream.h"

class TValueBlock;

// The two kinds of catalogue entry. Code above the model (reports, the
// command line, the editor) dispatches on Kind() and casts to the concrete
// class: ekProduct is a TTurbineProductInformation (or a loader class derived
// from it), ekMeasurement a TTurbineMeasurementInformation.
enum TEntryKind {
  ekProduct,
  ekMeasurement,
};

// How the last LoadFromStream of an entry ended.
enum TLoadStatus {
  lsOk,       // every field was read
  lsDamaged,  // the stream ended early or held impossible data (a count
              // larger than the bytes left, an unreadable picture, a
              // pending streamer error); the entry is incomplete
  lsRefused,  // a version 1.0/1.1 entry broke one of its own rules; LoadError
              // is the text shown to the user
};

// The abstract catalogue entry: the general turbine data every entry has.
// The concrete kinds are TTurbineProductInformation and
// TTurbineMeasurementInformation; a catalogue (TTurbineDatabase) owns its
// entries. Report writing and recalculation live in the layers above and
// work through the accessors here.
class TTurbineInfo {
 public:
  // Stores the spectrum size (Spectrum and FreqSpectrum get that many
  // elements), the number of modes and ResultType mtAWeighted. Does not set
  // the defaults; the concrete constructors call Clear.
  TTurbineInfo(int SpectrumSize, int NrOfModes);
  virtual ~TTurbineInfo();
  TTurbineInfo(const TTurbineInfo&) = delete;
  TTurbineInfo& operator=(const TTurbineInfo&) = delete;

  virtual TEntryKind Kind() const = 0;

  // Entry name; "新的涡轮机" after Clear.
  const std::u16string& Name() const { return FName; }
  void SetName(std::u16string Value) { FName = std::move(Value); }
  const std::u16string& Manufacturer() const { return FManufacturer; }
  void SetManufacturer(std::u16string Value) { FManufacturer = std::move(Value); }
  // Turbine type (the property is spelt with a capital Y).
  const std::u16string& WTTYpe() const { return FWTType; }
  void SetWTTYpe(std::u16string Value) { FWTType = std::move(Value); }
  // Hub height, m.
  double HubHeight() const { return FHubHeight; }
  void SetHubHeight(double Value) { FHubHeight = Value; }
  // Cut-in and cut-out wind speed, m/s.
  int CutInSpeed() const { return FCutInSpeed; }
  void SetCutInSpeed(int Value) { FCutInSpeed = Value; }
  int CutOutSpeed() const { return FCutOutSpeed; }
  void SetCutOutSpeed(int Value) { FCutOutSpeed = Value; }
  // Roughness length z0 of the terrain, m.
  double Roughness() const { return FRoughness; }
  void SetRoughness(double Value) { FRoughness = Value; }
  // Number of operating modes. Product entries keep their mode list at this
  // length; a measurement entry has 1 and ignores SetNrOfModes. After loading
  // a damaged file the stored count may differ from the mode list: code that
  // walks the modes uses the list's Count.
  int NrOfModes() const { return FNrOfModes; }
  virtual void SetNrOfModes(int Value) = 0;
  // Picture of the turbine; owned by the entry.
  TPicture& EntryImage() { return FEntryImage; }
  const TPicture& EntryImage() const { return FEntryImage; }
  void SetEntryImage(const TPicture& Value) { FEntryImage = Value; }
  // Free notes, one line per element.
  std::vector<std::u16string>& Notes() { return FNotes; }
  const std::vector<std::u16string>& Notes() const { return FNotes; }
  void SetNotes(const std::vector<std::u16string>& Value) { FNotes = Value; }
  // Date of the data (days since 30 December 1899; today after Clear).
  TDateTime Modified() const { return FModified; }
  void SetModified(TDateTime Value) { FModified = Value; }
  // dB added to every result Lw of a measurement entry.
  double DirectionCorrection() const { return FDirectionCorrection; }
  void SetDirectionCorrection(double Value) { FDirectionCorrection = Value; }
  // Rotor diameter, m.
  double RotorWidth() const { return FRotorWidth; }
  void SetRotorWidth(double Value) { FRotorWidth = Value; }
  // 9 (octave) or 27 (one-third octave); fixed at creation.
  int SpectrumSize() const { return FSpectrumSize; }
  bool IsOctave() const;
  // Weighting of the entered levels. Any stored Integer is kept as it is.
  TResultType ResultType() const { return FResultType; }
  void SetResultType(TResultType Value) { FResultType = Value; }

  // Relative A-weighted spectrum, dB per band (band level minus total),
  // SpectrumSize values in band order.
  std::vector<double>& Spectrum() { return FSpectrum; }
  const std::vector<double>& Spectrum() const { return FSpectrum; }
  // Copies Value into the spectrum; raises std::invalid_argument when its
  // size is not SpectrumSize.
  void SetSpectrum(const std::vector<double>& Value);
  // Centre frequency of each band, Hz (one array shared by every entry of
  // the spectrum size).
  const std::vector<double>& FreqSpectrum() const { return *FFreqSpectrum; }

  // The defaults: name "新的涡轮机", empty manufacturer and type, hub height
  // 80 m, cut-in 1, cut-out 25 m/s, roughness 0.05 m, empty picture and
  // notes, today's date, direction correction 0, rotor width 60 m, the
  // default relative spectrum of the spectrum kind.
  virtual void Clear();

  // Writes the entry in the current (1.4) layout, kind tag first, picture
  // last. FS is bound to AStream. Short writes are reported through FS's
  // error state; a picture that cannot be written raises EWriteError.
  virtual void SaveToStream(TBinaryStreamer& FS, TStream& AStream) const = 0;
  // Bytes SaveToStream writes for this entry, picture included, with strings
  // in single-byte form when AnsiStrings is set (UTF-16 otherwise).
  virtual int64_t RecordSize(bool AnsiStrings) const = 0;
  // Reads the fields behind the kind tag. True when the whole entry was
  // read; otherwise LoadStatus and LoadError say why. Never throws for bad
  // data and never allocates more than the stream can hold.
  virtual bool LoadFromStream(TBinaryStreamer& FS, TStream& AStream) = 0;
  // A copy of the same kind (the concrete classes' Clone, through the base).
  virtual std::unique_ptr<TTurbineInfo> CloneEntry() const = 0;
  // Lowest and highest result level, dB; both kNoValue when none counts.
  virtual void getMinMaxResults(double& Min, double& Max) const = 0;

  // "倍频程" for 9 bands, otherwise "1/3倍频程".
  std::u16string getSpectrumDescription() const;
  // "产品信息" for a product entry, otherwise "测量".
  std::u16string getClassType() const;

  TLoadStatus LoadStatus() const { return FLoadStatus; }
  // Why the last load failed (empty after a successful load). For a damaged
  // entry the streamer's own message, when one is pending, stays in FS.
  const std::string& LoadError() const { return FLoadError; }

  // Default relative spectrum and band centre frequencies of a spectrum size.
  static std::vector<double> DefaultSpectrum(int SpectrumSize);
  static std::vector<double> CentreFrequencies(int SpectrumSize);

 protected:
  // Changes the spectrum size (version 1.0/1.1 loaders only, which learn the
  // size from the record): Spectrum and FreqSpectrum get the new size and the
  // band frequencies of its kind.
  void SetSpectrumSize(int Value);
  void StoreNrOfModes(int Value) { FNrOfModes = Value; }
  // The part of Clone common to both kinds: "复制" + name and every general
  // field except DirectionCorrection.
  void CopyCommonTo(TTurbineInfo& Target) const;

  // The head of every 1.2/1.4 record, behind the kind tag: name,
  // manufacturer, type, hub height, rotor width, cut-in, cut-out, roughness,
  // number of modes and result type.
  void SaveGeneralFields(TBinaryStreamer& FS) const;
  void LoadGeneralFields(TBinaryStreamer& FS);

  void SetLoadResult(TLoadStatus Status, std::string Error = {});
  // Ends a load: lsDamaged (with Message, unless the streamer's own message
  // is pending) when FS reports an error or Damaged is set, else lsOk.
  bool FinishLoad(TBinaryStreamer& FS);
  // True when Count records of at least BytesEach bytes fit into what is left
  // of AStream; otherwise marks the load damaged and returns false.
  bool CountFits(TStream& AStream, int64_t Count, int64_t BytesEach);
  // Reads Bytes bytes into Block; false (damaged) when the stream holds fewer.
  bool LoadBlock(TBinaryStreamer& FS, TValueBlock& Block, int64_t Bytes);
  // Reads the picture flag's picture directly from AStream; false (damaged)
  // when it is not a readable bitmap.
  bool LoadPicture(TStream& AStream);
  // Bytes of the fields both kinds write alike: the three names and the
  // notes (each string and the note count) and the picture when present.
  int64_t CommonVariableSize(bool AnsiStrings) const;
  // Writes the picture as a bitmap directly into AStream.
  void SavePicture(TStream& AStream) const;
  // Reads a string list (count, then strings) appending to Notes, stopping at
  // the first error; a count the stream cannot hold is damage.
  bool LoadNotes(TBinaryStreamer& FS, TStream& AStream);

 private:
  std::u16string FName;
  std::u16string FManufacturer;
  std::u16string FWTType;
  double FHubHeight = 0.0;
  int FCutInSpeed = 0;
  int FCutOutSpeed = 0;
  double FRoughness = 0.0;
  int FNrOfModes = 0;
  TPicture FEntryImage;
  std::vector<std::u16string> FNotes;
  TDateTime FModified = 0.0;
  double FDirectionCorrection = 0.0;
  double FRotorWidth = 0.0;
  int FSpectrumSize = 0;
  TResultType FResultType = mtAWeighted;
  std::vector<double> FSpectrum;
  const std::vector<double>* FFreqSpectrum;  // not owned: SharedFrequencies
  TLoadStatus FLoadStatus = lsOk;
  std::string FLoadError;
};
