#include "common/language_menu/language_menu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <memory>
#include <utility>

namespace {

struct TLanguageMenuText {
  Q_DECLARE_TR_FUNCTIONS(LanguageMenu)
};

struct TLanguageEntry {
  TUiLanguage Language;
  const char* ObjectName;
  QString OwnName;  // the language's name in itself, the same in every UI language
};

}  // namespace

QMenu* AddLanguageMenu(QMenuBar* Bar, TUiLanguage Current, TStoreLanguage Store) {
  QMenu* menu = Bar->addMenu(TLanguageMenuText::tr("语言(&L)"));
  menu->setObjectName(QStringLiteral("LanguageMenu"));
  auto* group = new QActionGroup(menu);
  // The choice stored last: the running language until the user chooses,
  // so that choosing the running language again after another one stores
  // it again.
  auto stored = std::make_shared<TUiLanguage>(Current);
  const TLanguageEntry entries[] = {
      {TUiLanguage::Chinese, "actLanguageChinese", QStringLiteral("中文")},
      {TUiLanguage::English, "actLanguageEnglish", QStringLiteral("English")},
  };
  for (const TLanguageEntry& entry : entries) {
    QAction* action = menu->addAction(entry.OwnName);
    action->setObjectName(QString::fromLatin1(entry.ObjectName));
    action->setCheckable(true);
    action->setChecked(entry.Language == Current);
    group->addAction(action);
    QObject::connect(
        action, &QAction::triggered, menu, [menu, Store, stored, Language = entry.Language] {
          if (Language == *stored) return;
          *stored = Language;
          Store(Language);
          // Window-modal and not waited for: the window stays usable
          // behind it until the user has read it.
          auto* notice =
              new QMessageBox(QMessageBox::Information, QCoreApplication::applicationName(),
                              TLanguageMenuText::tr("下次启动程序时使用所选的语言。"),
                              QMessageBox::Ok, menu->window());
          notice->setObjectName(QStringLiteral("LanguageNotice"));
          notice->setAttribute(Qt::WA_DeleteOnClose);
          notice->open();
        });
  }
  return menu;
}
