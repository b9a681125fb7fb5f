/*
 * Guards ReplaceFile for the windows: a std::exception from it or from the name conversion ends
 * here as SaveErrorText's message, so the caller only tests for an empty string. Other exception
 * types pass through.
 */
#include "catalogue/ui/file_messages/document_file.h"

#include <exception>

#include "catalogue/ui/file_messages/file_error_text.h"
#include "common/qt_text/qt_text.h"

QString ReplaceDocumentFile(const QString& FileName, const TFileContentWriter& Write) {
  try {
    ReplaceFile(ToFileName(FileName), Write);
    return {};
  } catch (const std::exception& e) {
    return SaveErrorText(e, FileName);
  }
}

QString ReplaceDocumentFile(const QString& FileName, const QByteArray& Bytes) {
  try {
    ReplaceFile(ToFileName(FileName), Bytes.constData(), static_cast<size_t>(Bytes.size()));
    return {};
  } catch (const std::exception& e) {
    return SaveErrorText(e, FileName);
  }
}
