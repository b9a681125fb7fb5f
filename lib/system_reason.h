#pragma once

#include <string>

// The programs' own texts, in the interface language, for the reasons the
// system gives when a file cannot be opened, read or written (strerror stays
// English without an installed Chinese locale). Error is an errno value; an
// uncommon one gives "系统错误 N". UTF-8.
std::string SystemReason(int Error);
