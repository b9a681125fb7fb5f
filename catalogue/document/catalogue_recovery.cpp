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
#include "catalogue/document/layout_document.h"
#include "catalogue/document/sliced_catalogue_write.h"
#include "catalogue/immission/layout_file.h"
#include "catalogue/model/turbine_database.h"
#include "common/qt_text/qt_text.h"
#include "lib/atomic_file.h"
#include "lib/process_runs.h"
#include "lib/program_data.h"
#include "lib/small_file.h"

namespace {

const QString kPrefix = QStringLiteral("recovery-");
const QString kCopySuffix = QStringLiteral(".wt");
const QString kLayoutInfix = QStringLiteral("-layout-");
const QString kLayoutCopySuffix = QStringLiteral(".wtl");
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

std::optional<TRecoveryCopy> ReadSidecar(const QString& SidecarFile, const QString& CopySuffix,
                                         QString& Boot, uint64_t& StartTicks) {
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
  copy.CatalogueFile = SidecarFile.chopped(kSidecarSuffix.size()) + CopySuffix;
  return copy;
}

void RemoveCopy(const QString& SidecarFile, const QString& CatalogueFile) {
  // The sidecar first: a copy without one is never offered.
  QFile::remove(SidecarFile);
  QFile::remove(CatalogueFile);
}

// The copies in Directory matching Pattern (of their sidecars) whose
// session has ended, oldest first.
std::vector<TRecoveryCopy> FindEnded(const QString& Directory, const QString& Pattern,
                                     const QString& CopySuffix) {
  std::vector<TRecoveryCopy> copies;
  const QStringList sidecars =
      QDir(Directory).entryList({Pattern}, QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& name : sidecars) {
    QString boot;
    uint64_t started = 0;
    std::optional<TRecoveryCopy> copy =
        ReadSidecar(QDir(Directory).filePath(name), CopySuffix, boot, started);
    if (!copy || SessionRuns(boot, copy->Pid, started) || !QFileInfo(copy->CatalogueFile).isFile())
      continue;
    copies.push_back(std::move(*copy));
  }
  std::sort(copies.begin(), copies.end(),
            [](const TRecoveryCopy& A, const TRecoveryCopy& B) { return A.Time < B.Time; });
  return copies;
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
  FSliceTimer.setSingleShot(true);
  FSliceTimer.setInterval(0);
  connect(&FSliceTimer, &QTimer::timeout, this, &TCatalogueRecovery::WriteSlice);
  connect(&FDocument, &TCatalogueDocument::ModifiedChanged, this,
          &TCatalogueRecovery::DocumentChanged);
  connect(&FDocument, &TCatalogueDocument::CatalogueReplaced, this,
          &TCatalogueRecovery::DocumentChanged);
  connect(&FDocument, &TCatalogueDocument::HistoryChanged, this,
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

TCatalogueRecovery::~TCatalogueRecovery() = default;

void TCatalogueRecovery::DropWrite() {
  FSliceTimer.stop();
  FWrite.reset();
}

void TCatalogueRecovery::DocumentChanged() {
  // A write under way does not hold the change: it starts again when due.
  DropWrite();
  if (FDocument.Catalogue() == nullptr || !FDocument.IsModified()) {
    FTimer.stop();
    Remove();
    return;
  }
  // Later changes go along with the copy already due.
  if (!FTimer.isActive()) FTimer.start();
}

void TCatalogueRecovery::WriteWhenDue() {
  DropWrite();
  if (FDocument.Catalogue() == nullptr || !FDocument.IsModified()) {
    Remove();
    return;
  }
  try {
    MakeDirectory();
    FWrite = std::make_unique<TSlicedCatalogueWrite>(*FDocument.Catalogue(), CopyFile());
    FSliceTimer.start(0);
    Q_EMIT WriteStarted();
  } catch (const std::exception& e) {
    // No box: nobody asked for the copy, and the next change tries again.
    std::fprintf(stderr, "velmora: the recovery copy could not be written: %s\n", e.what());
  }
}

void TCatalogueRecovery::WriteSlice() {
  if (!FWrite) return;
  try {
    if (!FWrite->Step(kSliceMs)) {
      // While the file is on its way to the disk the event loop only looks
      // now and then whether it is there.
      FSliceTimer.start(FWrite->WaitingForDisk() ? kDiskPollMs : 0);
      return;
    }
    FWrite.reset();
    WriteSidecar(SidecarFile(), FOrigin ? FOrigin() : TRecoveryOrigin{});
    Q_EMIT CopyWritten();
  } catch (const std::exception& e) {
    FWrite.reset();
    std::fprintf(stderr, "velmora: the recovery copy could not be written: %s\n", e.what());
  }
}

void TCatalogueRecovery::WriteNow() {
  FTimer.stop();
  DropWrite();
  if (FDocument.Catalogue() == nullptr || !FDocument.IsModified()) {
    Remove();
    return;
  }
  MakeDirectory();
  FDocument.Catalogue()->SaveToFile(ToFileName(CopyFile()));
  WriteSidecar(SidecarFile(), FOrigin ? FOrigin() : TRecoveryOrigin{});
}

void TCatalogueRecovery::MakeDirectory() const {
  // The copies hold the user's work: for the user alone.
  if (QDir().mkpath(FDirectory))
    QFile::setPermissions(FDirectory,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TCatalogueRecovery::WriteSidecar(const QString& File, const TRecoveryOrigin& Origin) const {
  QJsonObject sidecar{
      {QStringLiteral("file"), Origin.FileName},
      {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
      {QStringLiteral("pid"), FPid},
      {QStringLiteral("boot"), ThisBoot()}};
  if (Origin.Stamp) sidecar.insert(QStringLiteral("stamp"), StampToJson(*Origin.Stamp));
  if (FStartTicks != 0) sidecar.insert(QStringLiteral("started"), QString::number(FStartTicks));
  const QByteArray bytes = QJsonDocument(sidecar).toJson();
  ReplaceFile(ToFileName(File), bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString TCatalogueRecovery::LayoutCopyBase(int Index) const {
  return QDir(FDirectory).filePath(FBaseName + kLayoutInfix + QString::number(Index));
}

void TCatalogueRecovery::WriteLayoutCopies(const std::vector<const TLayoutDocument*>& Layouts) {
  RemoveLayoutCopies();
  int index = 0;
  for (const TLayoutDocument* layout : Layouts) {
    if (!layout->IsModified()) continue;
    MakeDirectory();
    const QString base = LayoutCopyBase(++index);
    const QByteArray json = LayoutToJson(layout->Layout(), base + kLayoutCopySuffix);
    ReplaceFile(ToFileName(base + kLayoutCopySuffix), json.constData(),
                static_cast<size_t>(json.size()));
    WriteSidecar(base + kSidecarSuffix, TRecoveryOrigin{layout->FileName(), std::nullopt});
  }
}

void TCatalogueRecovery::RemoveLayoutCopies() {
  const QStringList sidecars = QDir(FDirectory).entryList(
      {FBaseName + kLayoutInfix + QLatin1Char('*') + kSidecarSuffix}, QDir::Files | QDir::Hidden);
  for (const QString& name : sidecars) {
    const QString sidecar = QDir(FDirectory).filePath(name);
    RemoveCopy(sidecar, sidecar.chopped(kSidecarSuffix.size()) + kLayoutCopySuffix);
  }
}

void TCatalogueRecovery::Remove() {
  DropWrite();
  RemoveCopy(SidecarFile(), CopyFile());
}

QString TCatalogueRecovery::DefaultDirectory() {
  return QDir(QString::fromStdString(UserStateDir("velmora"))).filePath(QStringLiteral("recovery"));
}

std::vector<TRecoveryCopy> TCatalogueRecovery::FindLeftBehind(const QString& Directory) {
  // A layout's sidecar names no catalogue copy: FindEnded passes it over.
  return FindEnded(Directory, kPrefix + QLatin1Char('*') + kSidecarSuffix, kCopySuffix);
}

std::vector<TRecoveryCopy> TCatalogueRecovery::FindLayoutsLeftBehind(const QString& Directory) {
  return FindEnded(Directory, kPrefix + QLatin1Char('*') + kLayoutInfix + QLatin1Char('*') +
                                  kSidecarSuffix,
                   kLayoutCopySuffix);
}

void TCatalogueRecovery::Discard(const TRecoveryCopy& Copy) {
  RemoveCopy(Copy.SidecarFile, Copy.CatalogueFile);
}
