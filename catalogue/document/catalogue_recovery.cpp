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

namespace {

const QString kPrefix = QStringLiteral("recovery-");
const QString kCopySuffix = QStringLiteral(".wt");
const QString kSidecarSuffix = QStringLiteral(".json");

QString FileOf(const QString& Directory, qint64 Pid, const QString& Suffix) {
  return QDir(Directory).filePath(kPrefix + QString::number(Pid) + Suffix);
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
QString ThisBoot() {
  QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.readAll()).trimmed();
}

// Whether the session that wrote a sidecar of Boot and Pid still runs.
bool SessionRuns(const QString& Boot, qint64 Pid) {
  if (!Boot.isEmpty() && Boot != ThisBoot()) return false;
  return ProcessRuns(Pid);
}

std::optional<TRecoveryCopy> ReadSidecar(const QString& SidecarFile, QString& Boot) {
  QFile file(SidecarFile);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonDocument json = QJsonDocument::fromJson(file.readAll());
  if (!json.isObject()) return std::nullopt;
  const QJsonObject object = json.object();
  TRecoveryCopy copy;
  copy.SidecarFile = SidecarFile;
  copy.Pid = object.value(QStringLiteral("pid")).toInteger();
  copy.Time = QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODate);
  copy.Origin.FileName = object.value(QStringLiteral("file")).toString();
  copy.Origin.Stamp = StampFromJson(object.value(QStringLiteral("stamp")));
  Boot = object.value(QStringLiteral("boot")).toString();
  if (copy.Pid <= 0 || !copy.Time.isValid()) return std::nullopt;
  copy.CatalogueFile = FileOf(QFileInfo(SidecarFile).path(), copy.Pid, kCopySuffix);
  return copy;
}

}  // namespace

TCatalogueRecovery::TCatalogueRecovery(TCatalogueDocument& Document, QString Directory,
                                       TOriginSource Origin, qint64 Pid, QObject* Parent)
    : QObject(Parent),
      FDocument(Document),
      FDirectory(std::move(Directory)),
      FOrigin(std::move(Origin)),
      FPid(Pid) {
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
  return FileOf(FDirectory, FPid, kCopySuffix);
}

QString TCatalogueRecovery::SidecarFile() const {
  return FileOf(FDirectory, FPid, kSidecarSuffix);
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
  const QByteArray bytes = QJsonDocument(sidecar).toJson();
  ReplaceFile(ToFileName(SidecarFile()), bytes.constData(), static_cast<size_t>(bytes.size()));
}

void TCatalogueRecovery::Remove() {
  // The sidecar first: a copy without one is never offered.
  QFile::remove(SidecarFile());
  QFile::remove(CopyFile());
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
    std::optional<TRecoveryCopy> copy = ReadSidecar(QDir(Directory).filePath(name), boot);
    if (!copy || SessionRuns(boot, copy->Pid) || !QFileInfo(copy->CatalogueFile).isFile()) continue;
    copies.push_back(std::move(*copy));
  }
  std::sort(copies.begin(), copies.end(),
            [](const TRecoveryCopy& A, const TRecoveryCopy& B) { return A.Time < B.Time; });
  return copies;
}

void TCatalogueRecovery::Discard(const TRecoveryCopy& Copy) {
  QFile::remove(Copy.SidecarFile);
  QFile::remove(Copy.CatalogueFile);
}
