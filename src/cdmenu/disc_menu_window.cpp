/*
 * Builds the disc menu's window in two passes: the first creates the widgets and wires their
 * signals, the second reads discmenu.ini and fills in texts, colours, visibility and wallpaper.
 * The settings stay in settings_, where the event handlers look up what a button starts or
 * explains. The launcher is created before both passes, and its programFinished signal enables the
 * window again after a menu click has disabled it.
 */
#include "cdmenu/disc_menu_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "cdmenu/builtin_pictures.h"
#include "cdmenu/click_area.h"
#include "cdmenu/menu_fonts.h"
#include "cdmenu/menu_ini/menu_layout.h"
#include "cdmenu/menu_qcolor.h"
#include "cdmenu/shaped_button.h"

namespace vmd {

namespace {

const QColor kBlackText(Qt::black);

// cleanPath drops a trailing slash except for the root itself, so "/media/cd/" comes back as
// "/media/cd/" and "/" does not become "//".
QString WithTrailingSlash(const QString& folder) {
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

// A settings file that cannot be read leaves the defaults; the reason goes to the
// standard error, the menu starts all the same.
MenuSettings ReadSettingsFile(const QString& path) {
    std::string problem;
    MenuSettings settings = ReadMenuSettingsFile(QFile::encodeName(path).toStdString(), &problem);
    if (!problem.empty()) qWarning("%s", problem.c_str());
    return settings;
}

// The disc's wallpaper file; a relative name is taken from the menu's folder, the disc's
// root, where the menu is started from.
QString WallFile(const QString& menuFolder, const std::string& wall) {
    QString name = QString::fromStdString(wall);
    // Done before the path test: "img\wall.bmp" becomes "img/wall.bmp" and is appended to the
    // menu's folder, which already ends in a slash.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty()) return {};
    return QDir::isAbsolutePath(name) ? name : menuFolder + name;
}

void Place(QWidget* w, const Box& b) { w->setGeometry(b.x, b.y, b.width, b.height); }

ShapedButton* BottomButton(QWidget* parent, const QString& caption, const QString& hint) {
    auto* b = new ShapedButton(parent);
    b->setText(caption);
    b->setToolTip(hint);
    b->setShape(ButtonShape::Ellipse);
    b->setFont(MenuFont(kMenuPGothic, 13));
    return b;
}

}  // namespace

// CustomizeWindowHint turns the default decorations off, so the title bar gets just the system
// menu and the close button, without minimise or maximise.
DiscMenuWindow::DiscMenuWindow(const QString& menuFolder, ProgramLauncher::DesktopOpener opener, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      menuFolder_(WithTrailingSlash(menuFolder)) {
    setObjectName(QStringLiteral("instmain"));
    setWindowTitle(QStringLiteral("V.M.D. ｲﾝｽﾄｰﾙ"));
    setFixedSize(kMenuClientWidth, kMenuClientHeight);
    launcher_ = new ProgramLauncher(menuFolder_, std::move(opener), this);
    connect(launcher_, &ProgramLauncher::programFinished, this, [this] { setEnabled(true); });
    CreateControls();
    setUp();
    // Brings the two centres together: on a free area of 1920 by 1080 the window of 555 by 436
    // moves to 959 - 277 = 682, 539 - 217 = 322.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void DiscMenuWindow::CreateControls() {
    title_ = new QLabel(this);
    title_->setGeometry(16, 12, 523, 45);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(MenuFont(kMenuPGothic, 29, true));

    for (int n = 1; n <= kMenuButtonCount; ++n) {
        auto* b = new ShapedButton(this);
        b->setFont(MenuFont(kMenuGothic, 16));
        // SetUpMenuButton enables the buttons that have an entry; the rest stay visible but blank
        // and disabled.
        b->setEnabled(false);
        Place(b, MenuButtonBox(n));
        // The number is captured by value, so each button reports its own. Numbering starts at 1
        // and buttons_[0] stays null.
        connect(b, &QAbstractButton::clicked, this, [this, n] { menuButtonClicked(n); });
        connect(b, &ShapedButton::hoverEntered, this, [this, n] { menuButtonEntered(n); });
        connect(b, &ShapedButton::hoverLeft, this, [this, n] { menuButtonLeft(n); });
        buttons_[n] = b;
    }

    explanationLabel_ = new QLabel(this);
    explanationLabel_->setGeometry(20, 322, 513, 48);
    explanationLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanationLabel_->setWordWrap(true);
    explanationLabel_->setFont(MenuFont(kMenuPGothic, 16, true));

    rmb_ = BottomButton(this, QStringLiteral("説明書を読む"), QStringLiteral("説明書を開きます"));
    crb_ = BottomButton(this, QStringLiteral("CDを参照する"), QStringLiteral("CDのﾌｫﾙﾀﾞを開きます"));
    cme_ = BottomButton(this, QStringLiteral("ｲﾝｽﾄｰﾙ終了"), QStringLiteral("ｲﾝｽﾄｰﾙﾒﾆｭｰを終了します"));
    rmb_->setVisible(false);
    connect(rmb_, &QAbstractButton::clicked, this, &DiscMenuWindow::manualButtonClicked);
    connect(crb_, &QAbstractButton::clicked, this, &DiscMenuWindow::browseButtonClicked);
    connect(cme_, &QAbstractButton::clicked, this, &QWidget::close);

    versionLink_ = new ClickArea(this);
    versionLink_->setGeometry(0, kMenuClientHeight - 12, 9, 12);
    connect(versionLink_, &ClickArea::clicked, this, &DiscMenuWindow::versionLinkClicked);
}

// The built-in pictures come first, so that wall_ already holds a usable wallpaper if the disc's
// own is missing or unreadable. Everything after the settings are read depends on them.
void DiscMenuWindow::setUp() {
    wall_ = WallPicture();
    logo_ = LogoPicture();
    txt_ = TextPicture();
    settings_ = ReadSettingsFile(menuFolder_ + QStringLiteral("discmenu.ini"));

    const QString title = QString::fromStdString(settings_.title);
    title_->setText(title);
    setWindowTitle(title);
    QGuiApplication::setApplicationDisplayName(title);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, MenuQColor(settings_.backCol, QColor(0xF0, 0xF0, 0xF0)));
    pal.setColor(QPalette::WindowText, kBlackText);
    setPalette(pal);
    // Qt fills the window with the background colour before paintEvent runs, so that colour shows
    // wherever a wallpaper drawn once does not reach.
    setAutoFillBackground(true);
    // Copied after the window's palette is set, so the label keeps those colours and differs in
    // its text colour alone.
    QPalette hint = explanationLabel_->palette();
    hint.setColor(QPalette::WindowText, MenuQColor(settings_.hintCol, kBlackText));
    explanationLabel_->setPalette(hint);

    for (int n = 1; n <= kMenuButtonCount; ++n) SetUpMenuButton(n);
    rmb_->setVisible(settings_.readme != 0);
    crb_->setVisible(settings_.showCd != 0);
    const QColor buttonColor = MenuQColor(settings_.enBtnCol, QColor(0xE3, 0xE3, 0xE3));
    for (ShapedButton* b : {rmb_, crb_, cme_}) {
        b->setButtonColor(buttonColor);
        b->setCaptionColor(kBlackText);
    }
    PlaceBottomButtons();

    const QString wallFile = WallFile(menuFolder_, settings_.wall);
    if (!wallFile.isEmpty() && QFileInfo(wallFile).isFile()) {
        // A file that is not a picture leaves the built-in wallpaper.
        const QImage picture(wallFile);
        if (!picture.isNull()) wall_ = picture;
    }
}

void DiscMenuWindow::SetUpMenuButton(int n) {
    ShapedButton* b = buttons_[n];
    const TMenuData& m = settings_.menus[n];
    // The fallback has two steps: an entry without a usable colour takes the common button colour,
    // and without that a light grey.
    const QColor defaultButton = MenuQColor(settings_.enBtnCol, QColor(0xE3, 0xE3, 0xE3));
    b->setShape(settings_.Shape());
    if (m.Used()) {
        b->setText(QString::fromStdString(m.caption));
        b->setEnabled(true);
        b->setVisible(true);
        b->setButtonColor(MenuQColor(m.buttonColor, defaultButton));
        b->setCaptionColor(MenuQColor(m.captionColor, kBlackText));
        b->setHoverCaptionColor(MenuQColor(m.hoverColor, kBlackText));
        b->setToolTip(QString::fromStdString(m.explanation));
    } else {
        b->setButtonColor(defaultButton);
    }
}

// Places all three buttons, hidden ones too. The positions depend on which are shown: with the
// manual but without the browse button, the manual moves from x 161 to 286.
void DiscMenuWindow::PlaceBottomButtons() {
    const BottomButtons layout = LayoutBottomButtons(width(), settings_.readme != 0, settings_.showCd != 0);
    Place(rmb_, layout.rmb);
    Place(crb_, layout.crb);
    Place(cme_, layout.cme);
}

}  // namespace vmd
