#pragma once

#include <QPdfWriter>
#include <memory>

#include "lib/stream.h"

// A PDF drawn straight into a byte stream: the temporary file of
// ReplaceFile (lib/atomic_file.h), or memory for standard output.
//
//   ReplaceFile(path, [&](TStream& Out) {
//     TPdfOutput pdf(Out);
//     TQtPrinterDevice device(pdf.Writer());
//     ... draw, end the painter ...
//     pdf.Finish();  // raises when a byte did not reach Out
//   });
//
// QPdfWriter itself ignores what its device's writes return, so the first
// failed write is remembered here and Finish raises it; without that a full
// disk would yield a truncated PDF that passes as complete. The page set-up
// is CreatePdfPrinter's: A4 portrait, no unprintable border, AResolution
// dots per inch.
class TPdfOutput {
 public:
  // AOut is not owned and must outlive this object.
  explicit TPdfOutput(TStream& AOut, int AResolution = 600);
  ~TPdfOutput();
  TPdfOutput(const TPdfOutput&) = delete;
  TPdfOutput& operator=(const TPdfOutput&) = delete;

  QPdfWriter& Writer() { return *FWriter; }
  // Call after the painter has ended; raises EWriteError naming the
  // stream's reason when any write fell short.
  void Finish();

 private:
  class TStreamDevice;
  std::unique_ptr<TStreamDevice> FDevice;
  std::unique_ptr<QPdfWriter> FWriter;
};
