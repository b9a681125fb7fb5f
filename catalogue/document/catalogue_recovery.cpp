#include "catalogue/document/catalogue_recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "common/qt_text/qt_text.h"
#include "lib/atomic_file.h"
#include "lib/process_runs.h"
#include "lib/program_data.h"
#include "lib/small_file.h"

namespace {

const QString kPrefix = QStringLiteral("recovery-");
const QString kCopySuffix = QStringLiteral(".wt");
const QString kSidecarSuffix = QStringLiteral(".json");

// "recovery-PID-START": the process id with its start, so that a session
// under an id used again never writes over the copy of an earlier one.
QString BaseNameOf(qint64 Pid, uint64_t StartTicks) {
  const qint64 start =
      StartTicks != 0 ? static_cast<qint64>(StartTicks) : QDateTime::currentMSecsSinceEpoch();
  return kPrefix + QString::number(Pid) + QLatin1Char('-') + QString::number(start);
}

// The stamp's numbers as decimal text: JSON numbers are doubles, which
// cannot hold every inode and nanosecond count.
QJsonObject StampToJson(const TFileStamp& Stamp) {
  return {{QStringLiteral("device"), QString::number(Stamp.Device)},
          {QStringLiteral("inode"), QString::number(Stamp.Inode)},
          {QStringLiteral("size"), QString::number(Stamp.Size)},
          {QStringLiteral("modifiedNs"), QString::number(Stamp.ModifiedNs)}};
}

std::optional<TFileStamp> StampFromJson(const QJsonValue& Value) {
  if (!Value.isObject()) return std::nullopt;
  const QJsonObject object = Value.toObject();
  bool ok[4] = {};
  TFileStamp stamp;
  stamp.Device = object.value(QStringLiteral("device")).toString().toULongLong(&ok[0]);
  stamp.Inode = object.value(QStringLiteral("inode")).toString().toULongLong(&ok[1]);
  stamp.Size = object.value(QStringLiteral("size")).toString().toLongLong(&ok[2]);
  stamp.ModifiedNs = object.value(QStringLiteral("modifiedNs")).toString().toLongLong(&ok[3]);
  if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; })) return std::nullopt;
  return stamp;
}

// This boot of the system, as the kernel names it; empty where it does not.
// After a restart the process ids begin anew, so that the id of a session
// from before (a power cut) may now name some other program.
// It stays the same while the process runs: read once.
const QString& ThisBoot() {
  static const QString boot = [] {
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(file.readAll()).trimmed();
  }();
  return boot;
}

// Whether the session that wrote a sidecar of Boot, Pid and StartTicks
// still runs: a process of that id runs in this boot, and (where the start
// is known) it is the one that started then, not a later one the id was
// given to again.
bool SessionRuns(const QString& Boot, qint64 Pid, uint64_t StartTicks) {
  if (!Boot.isEmpty() && Boot != ThisBoot()) return false;
  if (!ProcessRuns(Pid)) return false;
  const uint64_t now = ProcessStartTicks(Pid);
  return StartTicks == 0 || now == 0 || now == StartTicks;
}

std::optional<TRecoveryCopy> ReadSidecar(const QString& SidecarFile, QString& Boot,
                                         uint64_t& StartTicks) {
  // A sidecar is a few short members; anything else at its name (a FIFO, a
  // device, a huge file) is not one of ours.
  constexpr size_t kMaxSidecarBytes = 64 * kKiB;
  std::string bytes;
  try {
    bytes = ReadSmallFile(QFile::encodeName(SidecarFile).toStdString(), kMaxSidecarBytes);
  } catch (const ESmallFileError&) {
    return std::nullopt;
  }
  const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(bytes));
  if (!json.isObject()) return std::nullopt;
  const QJsonObject object = json.object();
  TRecoveryCopy copy;
  copy.SidecarFile = SidecarFile;
  copy.Pid = object.value(QStringLiteral("pid")).toInteger();
  copy.Time = QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODate);
  copy.Origin.FileName = object.value(QStringLiteral("file")).toString();
  copy.Origin.Stamp = StampFromJson(object.value(QStringLiteral("stamp")));
  Boot = object.value(QStringLiteral("boot")).toString();
  StartTicks = object.value(QStringLiteral("started")).toString().toULongLong();
  if (copy.Pid <= 0 || !copy.Time.isValid()) return std::nullopt;
  copy.CatalogueFile = SidecarFile.chopped(kSidecarSuffix.size()) + kCopySuffix;
  return copy;
}

void RemoveCopy(const QString& SidecarFile, const QString& CatalogueFile) {
  // The sidecar first: a copy without one is never offered.
  QFile::remove(SidecarFile);
  QFile::remove(CatalogueFile);
}

}  // namespace

TCatalogueRecovery::TCatalogueRecovery(TCatalogueDocument& Document, QString Directory,
                                       TOriginSource Origin, qint64 Pid, QObject* Parent)
    : QObject(Parent),
      FDocument(Document),
      FDirectory(std::move(Directory)),
      FOrigin(std::move(Origin)),
      FPid(Pid),
      FStartTicks(ProcessStartTicks(Pid)),
      FBaseName(BaseNameOf(Pid, FStartTicks)) {
  FTimer.setSingleShot(true);
  FTimer.setInterval(kDefaultDelayMs);
  connect(&FTimer, &QTimer::timeout, this, &TCatalogueRecovery::WriteWhenDue);
  connect(&FDocument, &TCatalogueDocument::ModifiedChanged, this,
          &TCatalogueRecovery::DocumentChanged);
  connect(&FDocument, &TCatalogueDocument::CatalogueReplaced, this,
          &TCatalogueRecovery::DocumentChanged);
  connect(&FDocument.UndoStack(), &QUndoStack::indexChanged, this,
          &TCatalogueRecovery::DocumentChanged);
}

void TCatalogueRecovery::SetDelay(int Milliseconds) {
  FTimer.setInterval(std::max(Milliseconds, 0));
}

QString TCatalogueRecovery::CopyFile() const {
  return QDir(FDirectory).filePath(FBaseName + kCopySuffix);
}

QString TCatalogueRecovery::SidecarFile() const {
  return QDir(FDirectory).filePath(FBaseName + kSidecarSuffix);
}

void TCatalogueRecovery::DocumentChanged() {
  if (FDocument.Catalogue() == nullptr || !FDocument.IsModified()) {
    FTimer.stop();
    Remove();
    return;
  }
  // Later changes go along with the copy already due.
  if (!FTimer.isActive()) FTimer.start();
}

void TCatalogueRecovery::WriteWhenDue() {
  try {
    WriteNow();
  } catch (const std::exception& e) {
    // No box: nobody asked for the copy, and the next change tries again.
    std::fprintf(stderr, "velmora: the recovery copy could not be written: %s\n", e.what());
  }
}

void TCatalogueRecovery::WriteNow() {
  FTimer.stop();
  if (FDocument.Catalogue() == nullptr || !FDocument.IsModified()) {
    Remove();
    return;
  }
  // The copies hold the user's work: for the user alone.
  if (QDir().mkpath(FDirectory))
    QFile::setPermissions(FDirectory,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  FDocument.Catalogue()->SaveToFile(ToFileName(CopyFile()));
  const TRecoveryOrigin origin = FOrigin ? FOrigin() : TRecoveryOrigin{};
  QJsonObject sidecar{
      {QStringLiteral("file"), origin.FileName},
      {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
      {QStringLiteral("pid"), FPid},
      {QStringLiteral("boot"), ThisBoot()}};
  if (origin.Stamp) sidecar.insert(QStringLiteral("stamp"), StampToJson(*origin.Stamp));
  if (FStartTicks != 0) sidecar.insert(QStringLiteral("started"), QString::number(FStartTicks));
  const QByteArray bytes = QJsonDocument(sidecar).toJson();
  ReplaceFile(ToFileName(SidecarFile()), bytes.constData(), static_cast<size_t>(bytes.size()));
}

void TCatalogueRecovery::Remove() {
  RemoveCopy(SidecarFile(), CopyFile());
}

QString TCatalogueRecovery::DefaultDirectory() {
  return QDir(QString::fromStdString(UserStateDir("velmora"))).filePath(QStringLiteral("recovery"));
}

std::vector<TRecoveryCopy> TCatalogueRecovery::FindLeftBehind(const QString& Directory) {
  std::vector<TRecoveryCopy> copies;
  const QStringList sidecars = QDir(Directory).entryList(
      {kPrefix + QLatin1Char('*') + kSidecarSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& name : sidecars) {
    QString boot;
    uint64_t started = 0;
    std::optional<TRecoveryCopy> copy = ReadSidecar(QDir(Directory).filePath(name), boot, started);
    if (!copy || SessionRuns(boot, copy->Pid, started) || !QFileInfo(copy->CatalogueFile).isFile())
      continue;
    copies.push_back(std::move(*copy));
  }
  std::sort(copies.begin(), copies.end(),
            [](const TRecoveryCopy& A, const TRecoveryCopy& B) { return A.Time < B.Time; });
  return copies;
}

void TCatalogueRecovery::Discard(const TRecoveryCopy& Copy) {
  RemoveCopy(Copy.SidecarFile, Copy.CatalogueFile);
}
