/*
 * Both functions pass a stream to the callback and settle where its bytes end up: a replaced file,
 * or standard output by way of memory. The second wraps the first and turns a std::exception into
 * a message and false.
 */
#include "catalogue/cli/report_output.h"

#include <exception>

#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/cli/cli_text.h"
#include "catalogue/cli/command_line.h"
#include "lib/atomic_file.h"
#include "lib/memory_stream.h"
#include "lib/stream_errors.h"

void WriteReportOutput(const std::string& Output, std::ostream& Out,
                       const std::function<void(TStream& Document)>& Write) {
  if (Output != kStandardOutput) {
    ReplaceFile(Output, Write);
    return;
  }
  // Collected in memory first, so a Write that throws halfway has put nothing on Out.
  TMemoryStream document;
  Write(document);
  Out.write(reinterpret_cast<const char*>(document.Memory()),
            static_cast<std::streamsize>(document.Size()));
  Out.flush();
  // Without the flush, a failed write could still sit in the buffer and go unnoticed here.
  if (!Out) throw EWriteError(CliText(TCliText::tr("无法把报告写到标准输出")));
}

bool WriteCliDocument(const std::string& Output, TCliStreams& Io,
                      const std::function<void(TStream& Document)>& Write) {
  try {
    WriteReportOutput(Output, Io.Out, Write);
    return true;
  } catch (const std::exception& e) {
    Io.Err << "velmora-cli: " << MessageNamingFile(Output, e.what()) << '\n';
    return false;
  }
}
