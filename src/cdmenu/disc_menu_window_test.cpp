/*
 * Drives the real menu window against a test folder and checks what it shows, starts and ignores.
 * Menu writes discmenu.ini before Show builds the window, because the constructor is where the
 * settings are read. Documents and folders go to a recording opener instead of the desktop. A
 * dialog blocks the click that opens it, so its answer is queued beforehand, and waits with a time
 * limit cover pointer events and child processes.
 */
#include "cdmenu/disc_menu_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "cdmenu/click_area.h"
#include "cdmenu/disc_test_folder.h"
#include "cdmenu/info_box.h"
#include "cdmenu/shaped_button.h"

namespace vmd {
namespace {

QRect Rect(int x, int y, int w, int h) { return QRect(x, y, w, h); }

// The assertions need a void function, and a failed one leaves this helper but not the test that
// called it.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// One disc folder with one window on it. Members are destroyed in reverse order, so the window
// goes before the recording desktop and the folder it was given.
struct Menu {
    DiscTestFolder disc;
    RecordingDesktop desktop;
    std::unique_ptr<DiscMenuWindow> window;

    explicit Menu(const QByteArray& ini = {}) {
        // A null array writes no file at all, which is the case of a disc without settings; an
        // empty but non-null one would write an empty file.
        if (!ini.isNull()) disc.Write(QStringLiteral("discmenu.ini"), ini);
    }
    DiscMenuWindow& Show() {
        window = std::make_unique<DiscMenuWindow>(disc.Path(), desktop.Opener());
        window->show();
        // Mouse events and screen grabs need a window that is really up. EXPECT is used because
        // ASSERT cannot return from a function with a result.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
};

// Runs `answer` on the next modal window once it is up (polling for up to two seconds).
void AnswerModalSoon(std::function<void(QWidget*)> answer, int triesLeft = 200) {
    // Must be called before the click that opens the dialog: exec() blocks the test, and the timer
    // then fires inside the dialog's event loop. Each miss arms a new timer with one try fewer,
    // 200 times 10 ms in all. The answer is copied, so it outlives this call.
    QTimer::singleShot(10, [answer, triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            if (triesLeft > 0) AnswerModalSoon(answer, triesLeft - 1);
            else ADD_FAILURE() << "no modal window";
            return;
        }
        answer(modal);
    });
}

TEST(DiscMenuWindow, WithoutIniOnlyBrowsingAndEndingAreUsable) {
    Menu menu;
    DiscMenuWindow& w = menu.Show();
    EXPECT_EQ(w.size(), QSize(555, 436));
    // Equal limits mean the user cannot resize the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    // Centred on the screen, give or take the frame the platform adds.
    EXPECT_LE((w.geometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 6);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The default title from the settings, which has replaced the one the constructor sets first.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ＶＭＤ　ＣＤインストール"));
    EXPECT_EQ(w.Title()->text(), QStringLiteral("ＶＭＤ　ＣＤインストール"));
    EXPECT_EQ(w.Title()->geometry(), Rect(16, 12, 523, 45));
    EXPECT_EQ(w.Title()->font().pixelSize(), 29);
    EXPECT_TRUE(w.Title()->font().bold());
    for (int n = 1; n <= kMenuButtonCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(w.MenuButton(n)->isEnabled());
        // A slot without an entry is not hidden; it stays as an empty, disabled button.
        EXPECT_TRUE(w.MenuButton(n)->isVisible());
        EXPECT_TRUE(w.MenuButton(n)->text().isEmpty());
        EXPECT_EQ(w.MenuButton(n)->buttonColor(), QColor(0xE3, 0xE3, 0xE3));
        EXPECT_EQ(w.MenuButton(n)->shape(), ButtonShape::Rectangle);
        EXPECT_EQ(w.MenuButton(n)->font().family(), QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(w.MenuButton(n)->font().pixelSize(), 16);
    }
    EXPECT_EQ(w.MenuButton(1)->geometry(), Rect(16, 76, 257, 41));
    EXPECT_EQ(w.MenuButton(10)->geometry(), Rect(280, 268, 257, 41));
    // Without settings the manual button is off and the browse button on.
    EXPECT_FALSE(w.manualButton()->isVisible());
    EXPECT_TRUE(w.browseButton()->isVisible());
    EXPECT_TRUE(w.endButton()->isVisible());
    EXPECT_EQ(w.browseButton()->text(), QStringLiteral("CDを参照する"));
    EXPECT_EQ(w.endButton()->text(), QStringLiteral("ｲﾝｽﾄｰﾙ終了"));
    EXPECT_EQ(w.manualButton()->toolTip(), QStringLiteral("説明書を開きます"));
    EXPECT_EQ(w.browseButton()->toolTip(), QStringLiteral("CDのﾌｫﾙﾀﾞを開きます"));
    EXPECT_EQ(w.endButton()->toolTip(), QStringLiteral("ｲﾝｽﾄｰﾙﾒﾆｭｰを終了します"));
    // The bottom buttons are 121 wide and 4 apart: 286 + 121 + 4 = 411.
    EXPECT_EQ(w.browseButton()->geometry(), Rect(286, 380, 121, 33));
    EXPECT_EQ(w.endButton()->geometry(), Rect(411, 380, 121, 33));
    EXPECT_EQ(w.endButton()->shape(), ButtonShape::Ellipse);
    EXPECT_EQ(w.explanationLabel()->geometry(), Rect(20, 322, 513, 48));
    // Twelve pixels high at the bottom edge: 436 - 12 = 424.
    EXPECT_EQ(w.versionLink()->geometry(), Rect(0, 424, 9, 12));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));  // clBtnFace
    EXPECT_EQ(w.MenuFolder(), menu.disc.Path());
}

TEST(DiscMenuWindow, ButtonsFromTheIni) {
    // MENU1 uses the short form, a caption and a command with a space between. MENU3 uses commas:
    // caption, command, parameters, explanation, then the colours of button, caption and hovered
    // caption. The doubled backslash puts a literal \n in the file, which the menu shows as a line
    // break.
    Menu menu("[ENV]\n"
              "TITLE=Ｖｅｒｍａｄａ\n"
              "BTNTYPE=9\n"
              "BACKCOL=clWhite\n"
              "HINTCOL=clNavy\n"
              "ENBTNCOL=$00C0FFC0\n"
              "MENU1=Install setup.exe\n"
              "MENU3=Setup,setup.exe,/s,\"Installs the program.\\nIt takes a minute.\",clYellow,clBlue,clRed\n");
    DiscMenuWindow& w = menu.Show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ｖｅｒｍａｄａ"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Ｖｅｒｍａｄａ"));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(w.explanationLabel()->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));

    ShapedButton* b1 = w.MenuButton(1);
    EXPECT_TRUE(b1->isEnabled());
    EXPECT_EQ(b1->text(), QStringLiteral("Install"));
    EXPECT_EQ(b1->buttonColor(), QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(b1->captionColor(), QColor(Qt::black));
    // This grey comes with the entry itself, since the window's own fallback for a hovered caption
    // is black.
    EXPECT_EQ(b1->hoverCaptionColor(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(b1->shape(), ButtonShape::Rectangle);  // BTNTYPE 9

    ShapedButton* b3 = w.MenuButton(3);
    EXPECT_TRUE(b3->isEnabled());
    EXPECT_EQ(b3->text(), QStringLiteral("Setup"));
    EXPECT_EQ(b3->buttonColor(), QColor(Qt::yellow));
    EXPECT_EQ(b3->captionColor(), QColor(Qt::blue));
    EXPECT_FALSE(w.MenuButton(2)->isEnabled());
    // The common button colour reaches unused slots too.
    EXPECT_EQ(w.MenuButton(2)->buttonColor(), QColor(0xC0, 0xFF, 0xC0));
    // Each menu button's hint is its explanation, as the bottom buttons have theirs.
    EXPECT_EQ(b3->toolTip(), QStringLiteral("Installs the program.\nIt takes a minute."));
    // The short form has no explanation, so there is no hint either.
    EXPECT_EQ(b1->toolTip(), QString());
    EXPECT_EQ(w.endButton()->buttonColor(), QColor(0xC0, 0xFF, 0xC0));

    // Under the mouse: the explanation in two lines, the caption red and bold; cleared after.
    // Under a real window system the pointer's events arrive a little later.
    QTest::mouseMove(b3, QPoint(128, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return b3->isHovered(); }, 2000));
    EXPECT_EQ(w.explanationLabel()->text(), QStringLiteral("Installs the program.\nIt takes a minute."));
    EXPECT_EQ(b3->currentCaptionColor(), QColor(Qt::red));
    EXPECT_TRUE(b3->currentCaptionBold());
    // The point 200,30 lies on the title, away from the buttons, so the pointer leaves button 3
    // without entering another.
    QTest::mouseMove(&w, QPoint(200, 30));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !b3->isHovered(); }, 2000));
    EXPECT_EQ(w.explanationLabel()->text(), QString());
    EXPECT_EQ(b3->currentCaptionColor(), QColor(Qt::blue));
    EXPECT_FALSE(b3->currentCaptionBold());

    // Over the bottom buttons only the weight changes.
    QTest::mouseMove(w.endButton(), QPoint(60, 16));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.endButton()->isHovered(); }, 2000));
    EXPECT_TRUE(w.endButton()->currentCaptionBold());
    EXPECT_EQ(w.endButton()->currentCaptionColor(), QColor(Qt::black));
    EXPECT_EQ(w.explanationLabel()->text(), QString());
}

// Warnings the code under test writes, in order.
class CapturedWarnings {
public:
    // Qt takes a plain function as its handler, so the list is static and shared by every
    // instance; it is emptied here to drop what an earlier capture left.
    CapturedWarnings() : previous_(qInstallMessageHandler(&CapturedWarnings::Handle)) { texts().clear(); }
    // Puts the earlier handler back, so later tests print their messages as before.
    ~CapturedWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& texts() {
        static QStringList list;
        return list;
    }

private:
    // Messages of other kinds are dropped while the capture is active.
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) texts() << text;
    }
    QtMessageHandler previous_;
};

// discmenu.ini is read as vmd.ini is: only a regular file, at most 1 MiB. A pipe under
// that name does not hang the start and a link to an endless device is not read; they
// count as missing. A larger file is not read either, and says why.
TEST(DiscMenuWindow, OnlyARegularIniOfAtMostOneMebibyteIsRead) {
    const QByteArray titled = "[ENV]\nTITLE=Ｖｅｒｍａｄａ\n";
    // Exactly 1 MiB of filler. Cut to 1048576 minus the length of the title lines, it brings the
    // file to the limit; one byte more goes over it. It follows a line break, so it cannot change
    // the title.
    const QByteArray padding(1 << 20, ';');
    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
        // Empty where the file must not be read and the default title is expected.
        QString title;
        bool tooLarge;
    } cases[] = {
        {"regular", [&](const QString& p) { WriteFile(p, titled); }, QStringLiteral("Ｖｅｒｍａｄａ"), false},
        {"exactly 1 MiB", [&](const QString& p) { WriteFile(p, titled + padding.left((1 << 20) - titled.size())); },
         QStringLiteral("Ｖｅｒｍａｄａ"), false},
        {"one byte more", [&](const QString& p) { WriteFile(p, titled + padding.left((1 << 20) - titled.size() + 1)); },
         QString(), true},
        {"pipe", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }, QString(),
         false},
        {"link to /dev/zero", [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); },
         QString(), false},
        {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built without settings, so that each case can put its own file, pipe, link or folder
        // under the name.
        Menu menu;
        const QString ini = menu.disc.FilePath(QStringLiteral("discmenu.ini"));
        c.make(ini);
        // Has to be in place before Show, because the file is read while the window is being
        // constructed.
        CapturedWarnings warnings;
        DiscMenuWindow& w = menu.Show();
        EXPECT_EQ(w.windowTitle(), c.title.isEmpty() ? QStringLiteral("ＶＭＤ　ＣＤインストール") : c.title);
        EXPECT_EQ(w.Settings().title, (c.title.isEmpty() ? QStringLiteral("ＶＭＤ　ＣＤインストール") : c.title).toStdString());
        if (c.tooLarge) {
            // Comparing the whole list also proves that the warning is written just once.
            EXPECT_EQ(warnings.texts(),
                      QStringList{QStringLiteral("ファイル「%1」を読み込めませんでした (ファイルが大きすぎます)").arg(ini)});
        } else {
            EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join('\n').toStdString();
        }
    }
}

TEST(DiscMenuWindow, BottomButtonsFollowReadmeAndShowCd) {
    const struct {
        QByteArray ini;
        bool rmb, crb;
        // Checked for the hidden button as well: in the last case it is not shown but still placed
        // at 161.
        int rmbX;
    } cases[] = {
        {"[ENV]\nREADME=1\nSHOWCD=0\n", true, false, 286},  // the manual takes the disc's place
        {"[ENV]\nREADME=1\n", true, true, 161},
        {"[ENV]\nSHOWCD=0\n", false, false, 161},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        Menu menu(c.ini);
        DiscMenuWindow& w = menu.Show();
        EXPECT_EQ(w.manualButton()->isVisible(), c.rmb);
        EXPECT_EQ(w.browseButton()->isVisible(), c.crb);
        EXPECT_EQ(w.manualButton()->geometry(), Rect(c.rmbX, 380, 121, 33));
        EXPECT_EQ(w.manualButton()->text(), QStringLiteral("説明書を読む"));
        EXPECT_EQ(w.endButton()->geometry(), Rect(411, 380, 121, 33));
    }
}

TEST(DiscMenuWindow, WallpaperFromTheDiscTiledOrOnce) {
    // Smaller than the window on purpose: 5,5 is in the first tile, while 25,15 is past both its
    // width of 20 and its height of 10.
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const struct {
        QByteArray ini;
        bool discWall;
        QColor farPixel;  // at 25,15: in the second tile, or outside the single picture
    } cases[] = {
        {"[ENV]\nWALL=wall.bmp\n", true, Qt::red},
        {"[ENV]\nWALL=wall.bmp\nWALLTILE=0\nBACKCOL=clLime\n", true, Qt::green},
        {"[ENV]\nWALL=missing.bmp\n", false, QColor()},
        {"[ENV]\nWALL=notapicture.bmp\n", false, QColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        Menu menu(c.ini);
        red.save(menu.disc.FilePath(QStringLiteral("wall.bmp")));
        // This file exists but does not decode, whereas missing.bmp fails the earlier test for a
        // file; both must leave the built-in wallpaper.
        menu.disc.Write(QStringLiteral("notapicture.bmp"), "not a picture");
        DiscMenuWindow& w = menu.Show();
        // 555 by 436 is the size of the built-in wallpaper.
        EXPECT_EQ(w.Wallpaper().size(), c.discWall ? QSize(20, 10) : QSize(555, 436));
        if (!c.discWall) continue;
        const QImage shot = w.grab().toImage();
        EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::red));
        // The point is inside the title's frame, whose lines run at x 16 and y 12, and left of the
        // centred text, so it shows the background alone. clLime is the pure green that Qt names
        // green.
        EXPECT_EQ(shot.pixelColor(25, 15), c.farPixel);
    }
}

TEST(DiscMenuWindow, ScriptRunsWhileTheMenuIsDisabled) {
    // The quotes belong to the settings field, so the launcher gets a b without them and splits it
    // into two arguments; the script reports "2:a b".
    Menu menu("[ENV]\nMENU2=Run,tools/run.sh,\"a b\"\n");
    // The script loops until a file named release appears, so the test decides when the program
    // ends.
    menu.disc.Write(QStringLiteral("tools/run.sh"),
                    "#!/bin/sh\necho \"$#:$*\" > started.txt\nwhile [ ! -e release ]; do sleep 0.05; done\n", true);
    DiscMenuWindow& w = menu.Show();
    // Listening starts before the click, so the end of the program cannot be missed.
    QSignalSpy finished(w.Launcher(), &ProgramLauncher::programFinished);
    QTest::mouseClick(w.MenuButton(2), Qt::LeftButton, {}, QPoint(128, 20));
    // The click handler disables the window before it returns, so no wait is needed.
    EXPECT_FALSE(w.isEnabled());
    // The shell creates the file before echo writes to it, so the wait is for content and not for
    // existence.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu.disc.Read(QStringLiteral("started.txt")).isEmpty(); }, 10000));
    EXPECT_EQ(menu.disc.Read(QStringLiteral("started.txt")), "2:a b\n");
    w.close();  // no input while the program runs, closing included
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isEnabled());
    menu.disc.Write(QStringLiteral("release"), "");
    EXPECT_TRUE(finished.wait(10000));
    // The window connected its own slot before the spy was made, so it has already run when the
    // wait returns.
    EXPECT_TRUE(w.isEnabled());
}

// The hint Qt would show for `button` if the mouse rested at its middle; empty when none.
QString HintShownOver(QWidget* button) {
    // A hint left from an earlier call would otherwise be taken for this one's.
    QToolTip::hideText();
    const QPoint middle = button->rect().center();
    QHelpEvent help(QEvent::ToolTip, middle, button->mapToGlobal(middle));
    // Sending the event directly skips the delay Qt waits before it shows a hint.
    QApplication::sendEvent(button, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// While a program started from the menu runs, the greyed menu takes no input, the mouse
// over it included: no button turns to its hover look, the explanation stays as it is
// and no hint comes up. Once the program has ended all of it works again.
TEST(DiscMenuWindow, GreyedMenuDoesNotAnswerTheMouseOverIt) {
    // Entry 2 has no explanation, so clicking it leaves the explanation area empty. Entry 3 is
    // only hovered, so its setup.exe need not exist.
    Menu menu("[ENV]\nMENU2=Run,tools/run.sh\nMENU3=Setup,setup.exe,,\"Installs the program.\",clYellow,clBlue,clRed\n");
    menu.disc.Write(QStringLiteral("tools/run.sh"), "#!/bin/sh\nwhile [ ! -e release ]; do sleep 0.05; done\n", true);
    DiscMenuWindow& w = menu.Show();
    ShapedButton* b3 = w.MenuButton(3);
    // Shows that the hint does come up while the menu is enabled, which gives the empty result
    // further down its meaning.
    EXPECT_EQ(HintShownOver(b3), QStringLiteral("Installs the program."));
    QToolTip::hideText();

    QSignalSpy finished(w.Launcher(), &ProgramLauncher::programFinished);
    QTest::mouseClick(w.MenuButton(2), Qt::LeftButton, {}, QPoint(128, 20));
    ASSERT_FALSE(w.isEnabled());
    // The click left the pointer over this button, so disabling the window must also end its hover
    // look.
    EXPECT_FALSE(w.MenuButton(2)->isHovered());
    EXPECT_EQ(w.explanationLabel()->text(), QString());

    QTest::mouseMove(b3, QPoint(128, 20));
    // A fixed wait, because nothing is expected to happen and there is no condition to wait for.
    QTest::qWait(100);  // what a window system takes to deliver the pointer's events
    EXPECT_FALSE(b3->isHovered());
    EXPECT_FALSE(b3->currentCaptionBold());
    EXPECT_EQ(w.explanationLabel()->text(), QString());
    EXPECT_EQ(HintShownOver(b3), QString());

    menu.disc.Write(QStringLiteral("release"), "");
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_TRUE(w.isEnabled());
    // A slightly different point than before, so that the pointer really moves and Qt has an event
    // to deliver.
    QTest::mouseMove(b3, QPoint(120, 22));
    EXPECT_TRUE(QTest::qWaitFor([&] { return b3->isHovered(); }, 2000));
    EXPECT_EQ(w.explanationLabel()->text(), QStringLiteral("Installs the program."));
    EXPECT_EQ(HintShownOver(b3), QStringLiteral("Installs the program."));
    QToolTip::hideText();
}

TEST(DiscMenuWindow, CommandThatCannotStartShowsTheCodeAndTheMenuStaysUsable) {
    // No setup.exe is written to the folder, so the start fails with code 2; the menu treats codes
    // up to 32 as failures.
    Menu menu("[ENV]\nMENU1=Setup,setup.exe\nMENU2=Nothing,,,\"x\"\n");
    DiscMenuWindow& w = menu.Show();
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The references stay valid because the click below does not return until the dialog is
    // closed, and by then both values are filled in.
    AnswerModalSoon([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(w.MenuButton(1), Qt::LeftButton, {}, QPoint(128, 20));
    EXPECT_EQ(text, QStringLiteral("正常に実行できませんでした. (ERRCODE:2)"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.Launcher()->ProgramRunning());

    // An entry without a command does nothing at all.
    QTest::mouseClick(w.MenuButton(2), Qt::LeftButton, {}, QPoint(128, 20));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(menu.desktop.opened.isEmpty());
}

TEST(DiscMenuWindow, ManualAndDiscRootOpenOnTheDesktop) {
    for (bool manualExists : {true, false}) {
        SCOPED_TRACE(manualExists);
        // README=1 is needed for the manual button to be visible and clickable.
        Menu menu("[ENV]\nREADME=1\n");
        if (manualExists) menu.disc.Write(QStringLiteral("discmenu.txt"), "read me");
        DiscMenuWindow& w = menu.Show();
        QTest::mouseClick(w.manualButton(), Qt::LeftButton, {}, QPoint(60, 16));
        QTest::mouseClick(w.browseButton(), Qt::LeftButton, {}, QPoint(60, 16));
        // Browsing opens the root of the volume that holds the menu's folder, not the folder
        // itself.
        const QString root = QStorageInfo(menu.disc.Path()).rootPath();
        QList<QUrl> expected;
        if (manualExists) expected << QUrl::fromLocalFile(menu.disc.FilePath(QStringLiteral("discmenu.txt")));
        expected << QUrl::fromLocalFile(root);
        // The recorded order is the order of the clicks, and the exact comparison shows that a
        // missing manual opens nothing.
        EXPECT_EQ(menu.desktop.opened, expected);
        // The root holds the menu's folder.
        EXPECT_TRUE(menu.disc.Path().startsWith(root));
    }
}

TEST(DiscMenuWindow, EndButtonCloses) {
    Menu menu;
    DiscMenuWindow& w = menu.Show();
    QTest::mouseClick(w.endButton(), Qt::LeftButton, {}, QPoint(60, 16));
    // Closing only hides the window; Menu still owns it, so the reference stays valid.
    EXPECT_FALSE(w.isVisible());
}

TEST(DiscMenuWindow, HiddenCornerOpensTheInformationBox) {
    Menu menu;
    DiscMenuWindow& w = menu.Show();
    QString title, version;
    AnswerModalSoon([&](QWidget* modal) {
        auto* box = qobject_cast<InfoBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->TitleLabel()->text();
        version = box->VersionLabel()->text();
        // Closing the box ends its exec(), which lets the click on the hidden corner return.
        QTest::mouseClick(box->CloseButton(), Qt::LeftButton, {}, QPoint(35, 16));
    });
    // The middle of the 9 by 12 pixel area.
    QTest::mouseClick(w.versionLink(), Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_EQ(title, QStringLiteral("V.M.D. CD MENU"));
    EXPECT_EQ(version, QStringLiteral("Version ") + CompiledMenuVersionText());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace vmd
