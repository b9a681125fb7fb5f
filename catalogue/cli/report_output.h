#pragma once

#include <functional>
#include <ostream>
#include <string>

// A printed document of velmora-cli (a report, a comparison, a layout
// report) goes to Output: Draw writes the PDF to the file name it is given,
// a private temporary file, which then replaces Output as a whole (so a
// failed run never leaves a half-written document under the name asked
// for, nor replaces anything but a regular file), or is copied to Out when
// Output is "-". Raises what Draw raises, EFCreateError or EWriteError.
void WriteReportOutput(const std::string& Output, std::ostream& Out,
                       const std::function<void(const std::string& Pdf)>& Draw);
