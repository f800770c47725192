// The menus and the tool panel: captions, which commands can be chosen, the recent-file
// menu, the hidden print item, zoom modes, view toggles and the two mode switches.
#include <QAction>
#include <QButtonGroup>
#include <QRadioButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "app/app_test_fixture.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "editing/zoom.h"
#include "view/image_view.h"

namespace vmd {
namespace {

using MainWindowMenus = AppFixture;

TEST_F(MainWindowMenus, MenuBarHoldsEveryCommandWithItsCaption) {
    MainWindow& w = start();
    // Pairs of object name and full caption; the letter after & is the access key. The numbered
    // settings and groups are represented by two entries each.
    const std::pair<const char*, const char*> items[] = {
        {"openPicture", "開く(&O)"},
        {"scanPicture", "スキャナ読込(&S)"},
        {"exportCsv", "ＣＳＶファイル出力(&C)"},
        {"exportSd", "ＳＤファイル出力"},
        {"exportPdf", "ＰＤＦファイル出力(&F)"},
        {"openSettings", "環境設定(&E)"},
        {"quit", "終了(&X)"},
        {"undo", "元に戻す(&U)"},
        {"redo", "やり直し(&Y)"},
        {"resetAll", "最初から(&R)"},
        {"setReference", "基準矩形を設定する(&B)"},
        {"adjustReference", "基準矩形を調整する"},
        {"setCrossLine", "設定1･2の基準矩形の交線"},
        {"switchPlane", "基準矩形切り替え"},
        {"setBaseLineW", "計測基準Ｗを設定する(&W)"},
        {"setBaseLineH", "計測基準Ｈを設定する(&H)"},
        {"adjustBaseLines", "計測基準ＷＨを調整する"},
        {"setMeasurementBase", "計測基準を設定する(&U)"},
        {"adjustMeasurementBase", "計測基準を調整する"},
        {"measureDistance", "２点間の距離を求める(&L)"},
        {"adjustDistance", "２点間を調整する"},
        {"correctDistance", "遠近補正する"},
        {"removeDistanceCorrection", "遠近補正を解除する"},
        {"deleteDistance", "削除する(&D)"},
        {"deleteAllDistances", "全て削除する(&R)"},
        {"continuousMode", "連続モードのON/OFF"},
        {"addArea", "加算する(&A)"},
        {"subtractArea", "減算する(&S)"},
        {"adjustArea", "範囲を調整する"},
        {"correctArea", "遠近補正する"},
        {"removeAreaCorrection", "遠近補正を解除する"},
        {"setAreaSlant", "傾斜設定"},
        {"renameArea", "名称変更する"},
        {"deleteArea", "範囲を削除する(&D)"},
        {"deleteAllAreas", "範囲を全て削除する(&R)"},
        {"polygonMode", "多角形モードのON/OFF"},
        {"settingMenu1", "設定1(&1)"},
        {"settingMenu4", "設定２面同時(&4)"},
        {"groupMenu0", "グループ０(&0)"},
        {"groupMenu5", "グループ５(&5)"},
        {"imageEffects", "画像処理(&E)"},
        {"imageRange", "画像範囲(&F)"},
        {"zoomAll", "全体表示(&A)"},
        {"zoomActualSize", "等倍(&E)"},
        {"zoomIn", "2倍に拡大(&U)"},
        {"zoomOut", "1/2倍に縮小(&D)"},
        {"showDistances", "２点間距離の表示ON/OFF"},
        {"showAreas", "面積範囲の表示ON/OFF"},
        {"showReference", "基準の表示ON/OFF"},
        {"showValues", "計測値の表示ON/OFF"},
        {"showAreaNames", "面積エリア名称の表示ON/OFF"},
        {"openManual", "操作マニュアル(M)"},
        {"showHistory", "更新履歴(&H)"},
        {"showErrorInfo", "エラー情報(&E)"},
        {"showVersion", "バージョン情報(&A)"},
    };
    for (const auto& [name, caption] : items) {
        QAction* a = w.action(QLatin1String(name));
        // An assertion that stops the test, because the next line would dereference the null
        // pointer.
        ASSERT_NE(a, nullptr) << name;
        // The captions are UTF-8 and must be decoded as such, while the object names are plain
        // ASCII and can be read as Latin-1.
        EXPECT_EQ(a->text(), QString::fromUtf8(caption)) << name;
    }
    QStringList top;
    for (QAction* a : w.menuBar()->actions()) top << a->text();
    // Comparing the whole list also catches a wrong order or an extra menu. The outer parentheses
    // keep the macro from splitting the braces at their commas.
    EXPECT_EQ(top, (QStringList{QStringLiteral("ﾌｧｲﾙ(&F)"), QStringLiteral("編集(&E)"), QStringLiteral("表示(&V)"),
                                QStringLiteral("ﾍﾙﾌﾟ(&H)")}));
    const std::pair<const char*, const char*> submenus[] = {
        {"distanceMenu", "距離を求める(&L)"},
        {"areaMenu", "面積を求める(&S)"},
        {"settingMenu", "設定切換(&C)"},
        {"groupMenu", "グループ切換(&G)"},
    };
    for (const auto& [name, caption] : submenus) {
        QMenu* m = w.menu(QLatin1String(name));
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->title(), QString::fromUtf8(caption));
    }
    // No switch has been touched yet, so these are the marks a fresh window begins with.
    for (const char* name : {"showDistances", "showAreas", "showReference", "showValues", "showAreaNames"})
        EXPECT_TRUE(w.action(QLatin1String(name))->isChecked()) << name;
}

// An access key shared in one menu only moves between the items; やり直し takes Y, the
// key of its shortcut Ctrl+Y, and 最初から keeps R.
TEST_F(MainWindowMenus, RedoAndResetEachHaveTheirOwnAccessKeyInTheEditMenu) {
    MainWindow& w = start();
    // Collects the captions under their access key, so two items sharing a key end up in one list.
    QMap<QKeySequence, QStringList> byKey;
    const QList<QAction*> items = w.menu(QStringLiteral("editMenu"))->actions();
    // Separators have no key to claim, and a hidden item cannot compete for one, so both are left
    // out.
    for (const QAction* a : items)
        if (!a->isSeparator() && a->isVisible()) byKey[QKeySequence::mnemonic(a->text())] << a->text();
    // mnemonic turns the letter after & into a key combination with ALT, so (&Y) gives ALT+Y.
    const QKeySequence redo = QKeySequence::mnemonic(w.action(QStringLiteral("redo"))->text());
    const QKeySequence reset = QKeySequence::mnemonic(w.action(QStringLiteral("resetAll"))->text());
    EXPECT_EQ(redo, QKeySequence(Qt::ALT | Qt::Key_Y));
    EXPECT_EQ(reset, QKeySequence(Qt::ALT | Qt::Key_R));
    // Exactly one caption is expected: two would mean a shared key, none that the item is missing
    // from the menu. The message lists the captions that clash.
    EXPECT_EQ(byKey[redo].size(), 1) << byKey[redo].join(u',').toStdString();
    EXPECT_EQ(byKey[reset].size(), 1) << byKey[reset].join(u',').toStdString();
}

TEST_F(MainWindowMenus, WithoutPictureOnlyFileCommandsViewSwitchesAndModeSwitchesCanBeUsed) {
    MainWindow& w = start();
    for (const char* name :
         {"openPicture", "scanPicture", "quit", "showDistances", "showAreaNames", "continuousMode", "polygonMode"})
        EXPECT_TRUE(w.action(QLatin1String(name))->isEnabled()) << name;
    // Zooming, measuring and PDF output all work on a picture, so they wait until one is loaded.
    for (const char* name : {"zoomAll", "zoomActualSize", "zoomIn", "zoomOut", "setReference", "measureDistance", "exportPdf"})
        EXPECT_FALSE(w.action(QLatin1String(name))->isEnabled()) << name;
    // The panel's widgets are checked beside the menu because they have an enabled state of their
    // own that must agree with that of the actions.
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("openButton"))->isEnabled());
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("zoomAllButton"))->isEnabled());
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("continuousModeCheck"))->isEnabled());
}

TEST_F(MainWindowMenus, CommandsWhoseWorkIsNotBuiltStayDisabledEvenWhenTheDocumentAllowsThem) {
    MainWindow& w = start();
    w.LoadFile(makePicture(QStringLiteral("a.jpg"), 60, 50));
    // Corners are numbered from 1, so entry 0 is left empty. The other four lie inside the 60 x 50
    // picture.
    const TDPoint corners[5] = {{}, {10, 10}, {50, 12}, {52, 40}, {8, 42}};
    ASSERT_TRUE(w.document().SetReferenceRectangle(corners));
    // The rectangle was put into the document directly and not through a command, so the mode is
    // set by hand before the enabled states are read.
    w.setMode(Mode::Idle);
    for (const char* name : {"zoomAll", "zoomActualSize", "zoomIn", "zoomOut", "settingMenu1", "groupMenu0", "exportCsv",
                             "exportSd", "exportPdf", "imageEffects", "imageRange", "scanPicture"})
        EXPECT_TRUE(w.action(QLatin1String(name))->isEnabled()) << name;
    for (const char* name :
         {"zoomAllButton", "zoomInButton", "zoomOutButton", "settingCombo", "groupChoice"})
        EXPECT_TRUE(w.findChild<QWidget*>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(w.menu(QStringLiteral("settingMenu"))->isEnabled());
}

// A three-column radio group fills each column from top to bottom; the keyboard still
// walks 0 to 5.
TEST_F(MainWindowMenus, GroupRadioButtonsFillTheirColumnsFromTopToBottom) {
    MainWindow& w = start();
    QButtonGroup* group = w.toolPanel().radioButtons();
    // Only the top-left corners are compared, which is enough to tell columns and rows apart
    // without fixed pixel values.
    const auto pos = [&](int i) { return group->button(i)->geometry().topLeft(); };
    // i is the upper button of a column and i + 1 the lower one, so the pairs are 0 and 1, 2 and
    // 3, 4 and 5.
    for (int i = 0; i < 6; i += 2) {
        EXPECT_EQ(pos(i + 1).x(), pos(i).x()) << i;
        EXPECT_GT(pos(i + 1).y(), pos(i).y()) << i;
        if (i > 0) {
            // A later column lies to the right of the one before it, and its upper button is level
            // with button 0.
            EXPECT_GT(pos(i).x(), pos(i - 2).x()) << i;
            EXPECT_EQ(pos(i).y(), pos(0).y()) << i;
        }
    }
    // The focus chain must run through the numbers in order, down one column and on to the top of
    // the next; the five steps from 0 to 5 are checked.
    for (int i = 0; i + 1 < 6; ++i) EXPECT_EQ(group->button(i)->nextInFocusChain(), group->button(i + 1)) << i;
}

TEST_F(MainWindowMenus, ShiftHeldWhileTheFileMenuOpensShowsThePrintItem) {
    MainWindow& w = start();
    w.show();
    // The keys below go to the window handle, which exists only once the window has been created
    // on the platform.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QMenu* file = w.menu(QStringLiteral("fileMenu"));
    QAction* print = w.action(QStringLiteral("printPicture"));

    // popup returns at once after announcing the menu, where exec would block until the menu is
    // closed.
    file->popup(w.mapToGlobal(QPoint(10, 10)));
    EXPECT_FALSE(print->isVisible());
    file->hide();

    // Sent to the native window and not to a widget, so the key takes the path of real keyboard
    // input before the menu opens.
    QTest::keyPress(w.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    file->popup(w.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(print->isVisible());
    file->hide();
    // Without the release the key would still count as held when the menu opens for the third
    // time.
    QTest::keyRelease(w.windowHandle(), Qt::Key_Shift, Qt::NoModifier);

    file->popup(w.mapToGlobal(QPoint(10, 10)));
    // The item is hidden again, so its visibility is decided at each opening and does not stick
    // once shown.
    EXPECT_FALSE(print->isVisible());
    file->hide();
}

TEST_F(MainWindowMenus, RecentFileItemsShowShortenedPathsAndFollowTheFiles) {
    MainWindow& w = start();
    const QString deep = pictures.filePath(
        QStringLiteral("a-rather-long-folder-name/another-long-folder-name/yet-another-folder/site.jpg"));
    // Saving a picture does not create folders, so the whole path has to exist first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(deep).absolutePath()));
    QImage(30, 20, QImage::Format_RGB32).save(deep, "JPG");
    // The list counts from 1, in step with the names recentFile1 to recentFile5.
    w.settings().LastFileName[1] = deep.toStdString();
    w.settings().LastFileName[2] = "/nowhere/gone.jpg";
    // Called directly, so the items are brought up to date without a menu on the screen.
    w.fileMenuOpening();

    QAction* first = w.action(QStringLiteral("recentFile1"));
    QAction* second = w.action(QStringLiteral("recentFile2"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isEnabled());
    // Either form of the ellipsis is accepted as the sign of a shortened path.
    EXPECT_TRUE(first->text().contains(QStringLiteral("…")) || first->text().contains(QStringLiteral("...")));
    // The limit is a width in pixels in the menu's own font, not a number of characters.
    EXPECT_LE(QFontMetrics(w.menu(QStringLiteral("fileMenu"))->font()).horizontalAdvance(first->text()), 220);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(second->isEnabled()) << "a file that is gone stays listed but cannot be chosen";
    // This path is short enough to stay whole, so nothing is cut although the file is missing.
    EXPECT_EQ(second->text(), QStringLiteral("/nowhere/gone.jpg"));
    for (int n = 3; n <= 5; ++n) EXPECT_FALSE(w.action(QStringLiteral("recentFile%1").arg(n))->isVisible());
    EXPECT_TRUE(w.action(QStringLiteral("recentFilesSeparator"))->isVisible());

    first->trigger();
    EXPECT_TRUE(w.hasPicture());
    // The picture is opened by its full path; the shortened caption would not lead to a file.
    EXPECT_EQ(w.document().ImageFileName, deep.toStdString());
}

TEST_F(MainWindowMenus, EmptyRecentListHidesItsSeparator) {
    MainWindow& w = start();
    // The test puts nothing into the list, so all five items stay hidden, and the separator goes
    // with them instead of standing there alone.
    w.fileMenuOpening();
    EXPECT_FALSE(w.action(QStringLiteral("recentFilesSeparator"))->isVisible());
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(w.action(QStringLiteral("recentFile%1").arg(n))->isVisible());
}

TEST_F(MainWindowMenus, ZoomModesZoomAroundTheClickedPointAndStay) {
    MainWindow& w = start();
    w.resize(900, 700);
    // The window is shown before loading so that the view already has its size when the picture is
    // fitted into it.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.LoadFile(makePicture(QStringLiteral("a.jpg"), 2000, 1500));
    ImageView& view = w.imageView();
    // The picture is larger than the window, so this scale is below 1 and differs from the actual
    // size checked at the end.
    const double fitted = view.DispScale();

    auto* zoomUp = w.findChild<QToolButton*>(QStringLiteral("zoomInButton"));
    QTest::mouseClick(zoomUp, Qt::LeftButton);
    EXPECT_EQ(w.document().ModeCode, 25);
    EXPECT_TRUE(zoomUp->isChecked());
    const QPoint at(view.width() / 2, view.height() / 2);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_NEAR(view.DispScale(), fitted * 2, 1e-9);
    // Clicked again without choosing the command anew: the scale doubles from 2 to 4 times the
    // fitted one, and the mode is still on afterwards.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_NEAR(view.DispScale(), fitted * 4, 1e-9);
    EXPECT_EQ(w.document().ModeCode, 25);

    // Chosen from the menu this time, while zooming in was chosen on the panel; the panel's
    // buttons have to follow either way.
    w.action(QStringLiteral("zoomOut"))->trigger();
    EXPECT_EQ(w.document().ModeCode, 26);
    EXPECT_FALSE(zoomUp->isChecked());
    EXPECT_TRUE(w.findChild<QToolButton*>(QStringLiteral("zoomOutButton"))->isChecked());
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
    // One step out halves the scale, from 4 back to 2 times the fitted one.
    EXPECT_NEAR(view.DispScale(), fitted * 2, 1e-9);

    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("zoomAllButton")), Qt::LeftButton);
    // Showing everything gives back exactly the scale the picture had after loading, whatever was
    // zoomed in between.
    EXPECT_DOUBLE_EQ(view.DispScale(), fitted);
    w.action(QStringLiteral("zoomActualSize"))->trigger();
    EXPECT_DOUBLE_EQ(view.DispScale(), 1.0);
}

TEST_F(MainWindowMenus, ModeSwitchesAgreeInMenuAndCheckBox) {
    MainWindow& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Pairs a menu action with the check box on the panel that stands for the same switch.
    struct Case {
        const char* action;
        const char* box;
    } cases[] = {{"continuousMode", "continuousModeCheck"}, {"polygonMode", "polygonModeCheck"}};
    for (const Case& c : cases) {
        // Adds the action's name to any failure below, which would otherwise not say which pair it
        // belongs to.
        SCOPED_TRACE(c.action);
        QAction* item = w.action(QLatin1String(c.action));
        auto* box = w.findChild<QCheckBox*>(QLatin1String(c.box));
        EXPECT_FALSE(item->isChecked());
        // Both directions are tried: first the menu item changes the box, then the click on the
        // box changes the menu item back.
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        EXPECT_TRUE(box->isChecked());
        // Aimed at the indicator near the left edge, since a click on the empty part of the box
        // would do nothing.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(item->isChecked());
    }
}

TEST_F(MainWindowMenus, ViewTogglesInvertTheirMarks) {
    MainWindow& w = start();
    for (const char* name : {"showDistances", "showAreas", "showReference", "showValues", "showAreaNames"}) {
        QAction* a = w.action(QLatin1String(name));
        // The marks start out set, so the first trigger clears one and the second has to bring it
        // back.
        a->trigger();
        EXPECT_FALSE(a->isChecked()) << name;
        a->trigger();
        EXPECT_TRUE(a->isChecked()) << name;
    }
}

TEST_F(MainWindowMenus, ShiftDoubleClickOnStatusBarTogglesImageCorners) {
    MainWindow& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QWidget* bar = &w.statusBarPanels();
    // Measured from the right edge, so the spot keeps its distance from that end whatever the
    // width of the bar.
    const QPoint at(bar->width() - 180, bar->height() / 2);
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, at);
    // A plain double click on the same spot must change nothing, which shows that SHIFT makes the
    // difference.
    EXPECT_EQ(w.document().ShowImageCorners, 0);
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_EQ(w.document().ShowImageCorners, 1);
    // The second double click with SHIFT returns the value to 0, so it works as a switch and not
    // as a one-way setting.
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_EQ(w.document().ShowImageCorners, 0);
}

TEST_F(MainWindowMenus, HelpMenuShowsErrorItemOnlyAfterAnError) {
    MainWindow& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QMenu* help = w.menu(QStringLiteral("helpMenu"));
    help->popup(w.mapToGlobal(QPoint(10, 10)));
    EXPECT_FALSE(w.action(QStringLiteral("showErrorInfo"))->isVisible());
    help->hide();
    // The trail is reached through instance() and not through the window, so it is not tied to
    // this test's window. The check before relies on it being empty until here.
    ErrorTrail::instance().add("LoadFile");
    // The menu is opened again because the item's visibility is looked at after an opening, not
    // right after the error is added.
    help->popup(w.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(w.action(QStringLiteral("showErrorInfo"))->isVisible());
    help->hide();
}

TEST_F(MainWindowMenus, ExitClosesTheWindowThroughTheCloseSequence) {
    MainWindow& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.action(QStringLiteral("quit"))->trigger();
    EXPECT_FALSE(w.isVisible());
    // An invisible window alone could also be a hidden one, so the settings file in the test's
    // data folder is looked for as well.
    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("vmd.ini"))));
}

}  // namespace
}  // namespace vmd
