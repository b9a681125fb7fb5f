#pragma once

#include <QByteArray>
#include <QString>

#include "lib/atomic_file.h"

// A document a window writes for the user (a PDF, a picture, a CSV table)
// replaces FileName as a whole through ReplaceFile: a full disk, a size
// limit or a target that is no regular file leaves the old file as it was.
// The result is empty on success, else the message for the user, naming
// the file and the reason in the program's words (SaveErrorText); the
// technical detail goes to standard error.
QString ReplaceDocumentFile(const QString& FileName, const TFileContentWriter& Write);
QString ReplaceDocumentFile(const QString& FileName, const QByteArray& Bytes);
