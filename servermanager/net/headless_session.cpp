/*
 * Runs a server manager without a window until the event loop ends, passing its log lines to a log
 * book.
 */
#include "servermanager/net/headless_session.h"

#include <QCoreApplication>

#include "common/termination_signals/termination_signals.h"
#include "servermanager/net/log_book.h"
#include "servermanager/net/server_registry_settings.h"

#ifndef OSTREL_VERSION
#error "OSTREL_VERSION comes from the build"
#endif

const char* OstrelVersion() {
  return OSTREL_VERSION;
}

int RunHeadless(QCoreApplication& App, TServerRegistrySettings& Settings,
                TServerManagerOptions Options, TLogBook& Log) {
  QuitOnTerminationSignals(App);
  TServerManager manager(Settings, std::move(Options));
  // Connected before Start so that lines emitted while starting are logged too. The lambda refers
  // to the caller's Log, which outlives the local manager.
  QObject::connect(&manager, &TServerManager::LogLine,
                   [&Log](const QString& Text, TLogMsgType Kind) { Log.Add(Text, Kind); });
  if (!manager.Start()) {
    Log.Add(QCoreApplication::translate("Ostrel", "本机没有网络地址"), TLogMsgType::lmtError);
    return esFailure;
  }
  // A true result from Start does not yet mean an open port, so the connection is asked
  // separately.
  if (!manager.Connection().Active()) return esFailure;
  Log.Add(QCoreApplication::translate("Ostrel", "Ostrel 在 %1:%2 运行, 共享的目录 %3")
              .arg(QString::fromStdU16String(manager.Connection().ConnectionIP()))
              .arg(manager.Connection().ConnectionPort())
              .arg(QString::fromStdString(Settings.ShareDir())),
          TLogMsgType::lmtInfo);
  // The loop's own exit code is dropped: a session that got this far returns esOK.
  QCoreApplication::exec();
  Log.Add(QCoreApplication::translate("Ostrel", "Ostrel 结束"), TLogMsgType::lmtInfo);
  return esOK;
}
