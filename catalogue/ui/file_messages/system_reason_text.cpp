/*
 * Brings SystemReason's text into Qt; fromStdString reads it as UTF-8.
 */
#include "catalogue/ui/file_messages/system_reason_text.h"

#include "lib/system_reason.h"

QString SystemReasonText(int Error) {
  return QString::fromStdString(SystemReason(Error));
}
