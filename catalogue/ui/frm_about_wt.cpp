/*
 * Builds a small white dialog of fixed size and opens the web site when its logo is clicked. The
 * constructor puts one event filter on the logo panel and on the picture inside it; eventFilter
 * turns a mouse release there into the signal and a call to the desktop's browser. The address is
 * read from the settings at each click, so a changed setting works while the dialog is open.
 */
#include "catalogue/ui/frm_about_wt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

#include "catalogue/ui/app_name.h"
#include "catalogue/ui/help_file.h"
#include "catalogue/ui/ui_texts.h"

namespace {

// The web site is a setting so that a distributor can point it at its own
// pages; ".example" never resolves, so nothing outside is contacted unless
// a site was configured.
const char* const kDefaultWebSite = "https://www.vesk.example/";

// The disc takes x 4 to 40 and leaves 6 px above and below in the 48 px height; the word starts at
// 48, 8 px further right, and has the remaining 112 px of the width.
QPixmap MakerLogo() {
  QPixmap logo(160, 48);
  logo.fill(Qt::white);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0, 84, 147));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRect(4, 6, 36, 36));
  p.setPen(Qt::white);
  QFont f(QStringLiteral("Liberation Sans"), 16, QFont::Bold);
  p.setFont(f);
  p.drawText(QRect(4, 6, 36, 36), Qt::AlignCenter, QStringLiteral("V"));
  p.setPen(QColor(0, 84, 147));
  p.drawText(QRect(48, 0, 112, 48), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("VESK"));
  return logo;
}

}  // namespace

QString TfrmAboutWT::WebSite() {
  const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kSettingsOrganisation,
                           AppName());
  // The default stands in only for a missing key: a value stored as empty is returned empty.
  return settings.value(QStringLiteral("WebSite"), QString::fromLatin1(kDefaultWebSite)).toString();
}

TfrmAboutWT::TfrmAboutWT(QWidget* AOwner) : TVeskForm(AOwner) {
  setWindowTitle(tr("关于"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* icon = new QLabel(this);
  icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  icon->setFixedSize(32, 32);
  // An icon may hand out a pixmap smaller than asked for; scaling makes it fill the 32 by 32
  // label.
  icon->setScaledContents(true);

  QFont bold = font();
  bold.setBold(true);
  FProgramLabel = new QLabel(UiText::kProgramName, this);
  FProgramLabel->setFont(bold);
  FVersionLabel = new QLabel(tr("版本") + QLatin1Char(' ') + UiText::kVersionNumber, this);
  FVersionLabel->setFont(bold);

  FLogoPanel = new QWidget(this);
  FLogoPanel->setCursor(Qt::PointingHandCursor);
  FLogoPanel->setAutoFillBackground(true);
  FLogoPanel->setPalette(pal);
  auto* logo = new QLabel(FLogoPanel);
  logo->setPixmap(MakerLogo());
  auto* logoLayout = new QHBoxLayout(FLogoPanel);
  logoLayout->addWidget(logo, 0, Qt::AlignCenter);
  FLogoPanel->installEventFilter(this);
  logo->installEventFilter(this);

  FOkButton = new QPushButton(QStringLiteral("OK"), this);
  FOkButton->setDefault(true);
  connect(FOkButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* textColumn = new QVBoxLayout;
  textColumn->addWidget(FProgramLabel);
  textColumn->addWidget(FVersionLabel);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addLayout(textColumn, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(FLogoPanel);
  layout->addWidget(FOkButton, 0, Qt::AlignRight);
  // Keeps the dialog at the layout's size hint, so a longer translated text widens it instead of
  // being cut off.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TfrmAboutWT::eventFilter(QObject* Watched, QEvent* Event) {
  // Watched needs no test, as the constructor installs the filter on the logo widgets only. The
  // release of any mouse button counts.
  if (Event->type() == QEvent::MouseButtonRelease) {
    const QString site = WebSite();
    Q_EMIT WebSiteRequested(site);
    QDesktopServices::openUrl(QUrl(site));
    // Ends the event here. A release on the picture would otherwise travel on to the panel, whose
    // filter would open the site a second time.
    return true;
  }
  return TVeskForm::eventFilter(Watched, Event);
}

void TfrmAboutWT::keyPressEvent(QKeyEvent* Event) {
  // OK is both the default and the cancel button: Escape closes like Enter.
  if (Event->key() == Qt::Key_Escape) {
    accept();
    return;
  }
  if (Event->key() == Qt::Key_F1) {
    ShowHelpTopicOrTellMissing(this, kHelpContext);
    return;
  }
  TVeskForm::keyPressEvent(Event);
}
