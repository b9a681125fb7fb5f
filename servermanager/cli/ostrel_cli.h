#pragma once

#include <QStringList>
#include <QTextStream>
#include <cstdint>

#include "servermanager/net/server_manager.h"

class TServerRegistrySettings;

// What tests change; the program uses the defaults.
struct TCliEnvironment {
  TServerManagerOptions Manager;
  // Longest wait for the answers of one scan and refresh round, ms, unless
  // --timeout gives another.
  int32_t RoundTimeout = 10000;
};

// ostrel-cli: Ostrel's session for scripts, without a window.
//   list [--json|--csv]                 one scan and refresh round, then the clients
//   send COMMAND PARAM --to CLIENT...   Restart or Shut_Down to the clients named
//   send COMMAND PARAM --all            ... or to all
//   watch                               prints clients appearing and dropping
// Arguments start with the program name. Returns the exit status
// (TExitStatus); the output goes to Out, messages to Err.
int RunOstrelCli(const QStringList& Arguments, TServerRegistrySettings& Settings,
                 const TCliEnvironment& Environment, QTextStream& Out, QTextStream& Err);
