#pragma once

#include <QPrinter>
#include <QString>
#include <functional>

class TPrintJob;

// Runs a print job of a window onto APrinter, titled ATitle (the job's name
// in a printer queue, a PDF's title). When APrinter is a PDF
// printer with a file name (the print dialog's PDF file, or "print to file"
// of the system's dialog) the document is drawn through QPdfWriter straight
// into the temporary file of the replace routine, with the printer's page
// layout, resolution, title and creator, and replaces that file only once
// it is complete: a full disk leaves the old PDF as it was. Fill fills the
// begun job. Returns the message for the user when the document could not
// be written (naming the file and the reason), empty on success; a system
// printer's failure raises std::runtime_error as the device does.
QString RunPrintJob(QPrinter& APrinter, const QString& ATitle,
                    const std::function<void(TPrintJob& Job)>& Fill);
