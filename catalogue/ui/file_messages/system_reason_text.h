#pragma once

#include <QString>

// The program's own Chinese texts for the common reasons the system gives
// when a file cannot be opened or written (strerror stays English without
// an installed Chinese locale). Error is an errno value; an uncommon one
// gives "系统错误 N".
QString SystemReasonText(int Error);
