/*
 * Keeps a short list of file paths in the settings and offers it as a menu. Add and Remove read
 * the stored list, change it and write it back whole, so a TRecentFiles object holds no state of
 * its own. The menu reads the list anew at each Rebuild.
 */
#include "catalogue/ui/recent_files.h"

#include <QDir>
#include <QFileInfo>

#include "catalogue/ui/registry_section.h"

namespace {

const QString kSection = QStringLiteral("RecentFiles");

QString ValueName(int Index) {
  return QStringLiteral("File%1").arg(Index + 1);
}

}  // namespace

QStringList TRecentFiles::Files() const {
  const TRegistrySection section(kSection);
  QStringList files;
  for (int i = 0; i < kMaxCount; ++i) {
    // Missing and blank values are skipped, so a gap does not end the list.
    const QString file = section.ReadString(ValueName(i), QString());
    if (!file.isEmpty()) files << file;
  }
  return files;
}

void TRecentFiles::Add(const QString& File) {
  const QString path = QFileInfo(File).absoluteFilePath();
  QStringList files = Files();
  files.removeAll(path);
  files.prepend(path);
  Store(files.mid(0, kMaxCount));
}

void TRecentFiles::Remove(const QString& File) {
  QStringList files = Files();
  // Compared as text, without making File absolute: pass a path as Files returned it.
  files.removeAll(File);
  Store(files);
}

void TRecentFiles::Store(const QStringList& Files) {
  TRegistrySection section(kSection);
  // Every slot is written: value(i) is empty past the end, which blanks a former File3 when two
  // paths remain.
  for (int i = 0; i < kMaxCount; ++i) section.WriteString(ValueName(i), Files.value(i));
}

TRecentFilesMenu::TRecentFilesMenu(std::function<void(const QString& File)> Open, QWidget* Parent)
    : QMenu(tr("最近的文件"), Parent), FOpen(std::move(Open)) {
  setObjectName(QStringLiteral("RecentFilesMenu"));
  connect(this, &QMenu::aboutToShow, this, &TRecentFilesMenu::Rebuild);
  // A greyed submenu never opens: the menu it sits in refreshes it.
  if (auto* outer = qobject_cast<QMenu*>(Parent))
    connect(outer, &QMenu::aboutToShow, this, &TRecentFilesMenu::Rebuild);
  Rebuild();
}

void TRecentFilesMenu::Rebuild() {
  clear();
  const QStringList files = TRecentFiles().Files();
  for (int i = 0; i < files.size(); ++i) {
    // "&" in a path would be read as a mnemonic.
    QString shown = QDir::toNativeSeparators(files[i]);
    shown.replace(QStringLiteral("&"), QStringLiteral("&&"));
    const QString file = files[i];
    // The path goes in last, so a "%1" inside it stays as it is; FOpen gets the unescaped path.
    addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), this, [this, file] { FOpen(file); });
  }
  // The menu stays in the file menu, greyed while it has nothing to offer.
  menuAction()->setEnabled(!files.isEmpty());
}
