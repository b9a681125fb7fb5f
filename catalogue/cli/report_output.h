#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "lib/stream.h"

// A document of velmora-cli (a report, a comparison, a layout report, a
// table) goes to Output: Write writes it into the stream it is given, the
// temporary file of ReplaceFile (lib/atomic_file.h), which replaces Output
// only once the whole document is in it and on the disk; a failed run
// leaves the old file as it was. When Output is "-" the document is
// written to memory and then copied to Out. Raises what Write raises,
// EFCreateError, ENotRegularFileError or EWriteError.
void WriteReportOutput(const std::string& Output, std::ostream& Out,
                       const std::function<void(TStream& Document)>& Write);

struct TCliStreams;

// WriteReportOutput with a failure said on Io.Err (naming Output) instead of
// raised: false when the document could not be written.
bool WriteCliDocument(const std::string& Output, TCliStreams& Io,
                      const std::function<void(TStream& Document)>& Write);
