/*
 * Lets QPdfWriter write into a TStream through a small QIODevice. The writer's bytes pass through
 * TStreamDevice, which turns stream exceptions and short writes into one lasting flag. Finish
 * reads that flag, so it has to run after the last byte has been drawn.
 */
#include "catalogue/print/qt/pdf_output.h"

#include <QIODevice>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <algorithm>
#include <limits>

#include "lib/stream_errors.h"

namespace {

constexpr char kShortPdfWrite[] = "The PDF could not be written completely";

}  // namespace

// The write-only, sequential device QPdfWriter draws into.
class TPdfOutput::TStreamDevice : public QIODevice {
 public:
  explicit TStreamDevice(TStream& AOut) : FOut(AOut) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }
  bool Failed() const { return FFailed; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* Data, qint64 Count) override {
    // After a failure later blocks are refused, so no bytes land behind a gap.
    if (FFailed) return -1;
    qint64 done = 0;
    while (done < Count) {
      // The stream counts in int32_t: a block of 3221225472 bytes goes out as 2147483647 and then
      // 1073741825.
      const auto chunk = static_cast<int32_t>(
          std::min<qint64>(Count - done, std::numeric_limits<int32_t>::max()));
      int32_t written = 0;
      try {
        written = FOut.Write(Data + done, chunk);
      } catch (const EStreamError&) {
        // The exception must not unwind through Qt's code; it counts as a write of 0 bytes, which
        // differs from chunk and sets the flag.
        written = 0;
      }
      if (written != chunk) {
        FFailed = true;
        return -1;
      }
      done += written;
    }
    return done;
  }

 private:
  TStream& FOut;
  bool FFailed = false;
};

TPdfOutput::TPdfOutput(TStream& AOut, int AResolution)
    : FDevice(std::make_unique<TStreamDevice>(AOut)),
      FWriter(std::make_unique<QPdfWriter>(FDevice.get())) {
  FWriter->setResolution(AResolution);
  FWriter->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

TPdfOutput::~TPdfOutput() {
  FWriter.reset();  // before the device it writes to
}

void TPdfOutput::Finish() {
  if (FDevice->Failed()) throw EWriteError(kShortPdfWrite);
}
