#pragma once

#include <QMenu>
#include <QStringList>
#include <functional>

// The catalogues opened or saved last, newest first, at most kMaxCount, in
// the user's settings (section "RecentFiles", values File1 to File8), so
// that the list outlives the program.
class TRecentFiles {
 public:
  static constexpr int kMaxCount = 8;

  QStringList Files() const;
  // File goes to the top (once: an earlier place of it is dropped); the
  // oldest falls off beyond kMaxCount. Files are kept as absolute paths.
  void Add(const QString& File);
  void Remove(const QString& File);

 private:
  void Store(const QStringList& Files);
};

// The file menu's "最近的文件": one command per recent file ("&1 path"),
// rebuilt from the settings each time it or the menu it sits in (Parent,
// when a menu) opens; Open gets the chosen file.
class TRecentFilesMenu : public QMenu {
  Q_OBJECT

 public:
  TRecentFilesMenu(std::function<void(const QString& File)> Open, QWidget* Parent);

  // Rebuilds the commands from the settings (also when the menu opens).
  void Rebuild();

 private:
  std::function<void(const QString& File)> FOpen;
};
