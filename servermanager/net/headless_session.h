#pragma once

#include "servermanager/net/server_manager.h"

class QCoreApplication;
class TLogBook;

// Exit statuses of Ostrel's fronts without a window.
enum TExitStatus {
  esOK = 0,
  esFailure = 1,      // no local address, no port could be opened, a file not written
  esUsage = 2,        // the command line is wrong
  esNoMatch = 3,      // a client named matches no listed client
  esAmbiguous = 4,    // a name matches several clients
  esAnswersLost = 5,  // the kernel dropped datagrams (answers) for want of receive queue
};

// The version all Ostrel programs answer --version with.
const char* OstrelVersion();
// The name the programs share their temp directory under ("ostrel").
constexpr char kOstrelTempName[] = "ostrel";

// Runs a session until the event loop of App ends (SIGTERM or SIGINT):
// every log line goes to Log (clients appearing and dropping among them).
// esFailure when the machine has no local address or no port could be
// opened, else esOK.
int RunHeadless(QCoreApplication& App, TServerRegistrySettings& Settings,
                TServerManagerOptions Options, TLogBook& Log);
