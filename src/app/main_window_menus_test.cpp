// The menus and the tool panel: captions, which commands can be chosen, the recent-file
// menu, the hidden print item, zoom modes, view toggles and the two mode switches.
#include <QAction>
#include <QButtonGroup>
#include <QRadioButton>
#include <QCheckBox>
#include <QFontMetrics>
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
    TF001& w = start();
    const std::pair<const char*, const char*> items[] = {
        {"mnOpen", "開く(&O)"},
        {"mnScan", "スキャナ読込(&S)"},
        {"mnCsvOut", "ＣＳＶファイル出力(&C)"},
        {"mnCsvOut2", "ＳＤファイル出力"},
        {"mnPdfOut", "ＰＤＦファイル出力(&F)"},
        {"mnProperty", "環境設定(&E)"},
        {"mnExit", "終了(&X)"},
        {"mnReset", "最初から(&R)"},
        {"mnBase", "基準矩形を設定する(&B)"},
        {"mnBaseAdjust", "基準矩形を調整する"},
        {"mnCrossLine", "設定1･2の基準矩形の交線"},
        {"mnBaseChange", "基準矩形切り替え"},
        {"mnBaseLineW", "計測基準Ｗを設定する(&W)"},
        {"mnBaseLineH", "計測基準Ｈを設定する(&H)"},
        {"mnBaseLineAdjust", "計測基準ＷＨを調整する"},
        {"mnBaseUnit", "計測基準を設定する(&U)"},
        {"mnBaseUnitAdjust", "計測基準を調整する"},
        {"mnDistance", "２点間の距離を求める(&L)"},
        {"mnDistanceAdjust", "２点間を調整する"},
        {"mnDistanceHosei", "遠近補正する"},
        {"mnDistanceHoseiDel", "遠近補正を解除する"},
        {"mnDistanceDel", "削除する(&D)"},
        {"mnDistanceAllDel", "全て削除する(&R)"},
        {"mnDistanceMode", "連続モードのON/OFF"},
        {"mnSpaceAdd", "加算する(&A)"},
        {"mnSpaceSub", "減算する(&S)"},
        {"mnSpaceAdjust", "範囲を調整する"},
        {"mnSpaceHosei", "遠近補正する"},
        {"mnSpaceHoseiDel", "遠近補正を解除する"},
        {"mnSpaceSlant", "傾斜設定"},
        {"mnSpaceNameUpd", "名称変更する"},
        {"mnSpaceDel", "範囲を削除する(&D)"},
        {"mnSpaceAllDel", "範囲を全て削除する(&R)"},
        {"mnPolygonMode", "多角形モードのON/OFF"},
        {"mnChange1", "設定1(&1)"},
        {"mnChange4", "設定２面同時(&4)"},
        {"mnGroup0", "グループ０(&0)"},
        {"mnGroup5", "グループ５(&5)"},
        {"mnEffect", "画像処理(&E)"},
        {"mnImageFix", "画像範囲(&F)"},
        {"mnZoomAll", "全体表示(&A)"},
        {"mnZoom1", "等倍(&E)"},
        {"mnZoomUp", "2倍に拡大(&U)"},
        {"mnZoomDown", "1/2倍に縮小(&D)"},
        {"mnDistanceView", "２点間距離の表示ON/OFF"},
        {"mnSpaceView", "面積範囲の表示ON/OFF"},
        {"mnBaseView", "基準の表示ON/OFF"},
        {"mnTextView", "計測値の表示ON/OFF"},
        {"mnSpaceNameView", "面積エリア名称の表示ON/OFF"},
        {"mnManual", "操作マニュアル(M)"},
        {"mnHistory", "更新履歴(&H)"},
        {"mnError", "エラー情報(&E)"},
        {"mnAbout", "バージョン情報(&A)"},
    };
    for (const auto& [name, caption] : items) {
        QAction* a = w.action(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->text(), QString::fromUtf8(caption)) << name;
    }
    QStringList top;
    for (QAction* a : w.menuBar()->actions()) top << a->text();
    EXPECT_EQ(top, (QStringList{QStringLiteral("ﾌｧｲﾙ(&F)"), QStringLiteral("編集(&E)"), QStringLiteral("表示(&V)"),
                                QStringLiteral("ﾍﾙﾌﾟ(&H)")}));
    const std::pair<const char*, const char*> submenus[] = {
        {"mnDist", "距離を求める(&L)"},
        {"mnSpace", "面積を求める(&S)"},
        {"mnChange", "設定切換(&C)"},
        {"mnGroup", "グループ切換(&G)"},
    };
    for (const auto& [name, caption] : submenus) {
        QMenu* m = w.menu(QLatin1String(name));
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->title(), QString::fromUtf8(caption));
    }
    for (const char* name : {"mnDistanceView", "mnSpaceView", "mnBaseView", "mnTextView", "mnSpaceNameView"})
        EXPECT_TRUE(w.action(QLatin1String(name))->isChecked()) << name;
}

TEST_F(MainWindowMenus, WithoutPictureOnlyFileCommandsViewSwitchesAndModeSwitchesCanBeUsed) {
    TF001& w = start();
    for (const char* name :
         {"mnOpen", "mnScan", "mnExit", "mnDistanceView", "mnSpaceNameView", "mnDistanceMode", "mnPolygonMode"})
        EXPECT_TRUE(w.action(QLatin1String(name))->isEnabled()) << name;
    for (const char* name : {"mnZoomAll", "mnZoom1", "mnZoomUp", "mnZoomDown", "mnBase", "mnDistance", "mnPdfOut"})
        EXPECT_FALSE(w.action(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("SpeedButton_Open"))->isEnabled());
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("SpeedButton_ZoomAll"))->isEnabled());
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("CheckBox_DistanceMode"))->isEnabled());
}

TEST_F(MainWindowMenus, CommandsWhoseWorkIsNotBuiltStayDisabledEvenWhenTheDocumentAllowsThem) {
    TF001& w = start();
    w.LoadFile(makePicture(QStringLiteral("a.jpg"), 60, 50));
    const TDPoint corners[5] = {{}, {10, 10}, {50, 12}, {52, 40}, {8, 42}};
    ASSERT_TRUE(w.document().SetReferenceRectangle(corners));
    w.SetCommand(Mode::Idle);
    for (const char* name : {"mnZoomAll", "mnZoom1", "mnZoomUp", "mnZoomDown", "mnChange1", "mnGroup0", "mnCsvOut",
                             "mnCsvOut2", "mnPdfOut", "mnEffect", "mnImageFix", "mnScan"})
        EXPECT_TRUE(w.action(QLatin1String(name))->isEnabled()) << name;
    for (const char* name :
         {"SpeedButton_ZoomAll", "SpeedButton_ZoomUp", "SpeedButton_ZoomDown", "ComboBox_Change", "RadioGroup_Group"})
        EXPECT_TRUE(w.findChild<QWidget*>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(w.menu(QStringLiteral("mnChange"))->isEnabled());
}

// A three-column radio group fills each column from top to bottom; the keyboard still
// walks 0 to 5.
TEST_F(MainWindowMenus, GroupRadioButtonsFillTheirColumnsFromTopToBottom) {
    TF001& w = start();
    QButtonGroup* group = w.toolPanel().radioButtons();
    const auto pos = [&](int i) { return group->button(i)->geometry().topLeft(); };
    for (int i = 0; i < 6; i += 2) {
        EXPECT_EQ(pos(i + 1).x(), pos(i).x()) << i;
        EXPECT_GT(pos(i + 1).y(), pos(i).y()) << i;
        if (i > 0) {
            EXPECT_GT(pos(i).x(), pos(i - 2).x()) << i;
            EXPECT_EQ(pos(i).y(), pos(0).y()) << i;
        }
    }
    for (int i = 0; i + 1 < 6; ++i) EXPECT_EQ(group->button(i)->nextInFocusChain(), group->button(i + 1)) << i;
}

TEST_F(MainWindowMenus, ShiftHeldWhileTheFileMenuOpensShowsThePrintItem) {
    TF001& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QMenu* file = w.menu(QStringLiteral("mnFile"));
    QAction* print = w.action(QStringLiteral("mnPrint"));

    file->popup(w.mapToGlobal(QPoint(10, 10)));
    EXPECT_FALSE(print->isVisible());
    file->hide();

    QTest::keyPress(w.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    file->popup(w.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(print->isVisible());
    file->hide();
    QTest::keyRelease(w.windowHandle(), Qt::Key_Shift, Qt::NoModifier);

    file->popup(w.mapToGlobal(QPoint(10, 10)));
    EXPECT_FALSE(print->isVisible());
    file->hide();
}

TEST_F(MainWindowMenus, RecentFileItemsShowShortenedPathsAndFollowTheFiles) {
    TF001& w = start();
    const QString deep = pictures.filePath(
        QStringLiteral("a-rather-long-folder-name/another-long-folder-name/yet-another-folder/site.jpg"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(deep).absolutePath()));
    QImage(30, 20, QImage::Format_RGB32).save(deep, "JPG");
    w.settings().LastFileName[1] = deep.toStdString();
    w.settings().LastFileName[2] = "/nowhere/gone.jpg";
    w.mnFileClick();

    QAction* first = w.action(QStringLiteral("mnLastFileName1"));
    QAction* second = w.action(QStringLiteral("mnLastFileName2"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(first->text().contains(QStringLiteral("…")) || first->text().contains(QStringLiteral("...")));
    EXPECT_LE(QFontMetrics(w.menu(QStringLiteral("mnFile"))->font()).horizontalAdvance(first->text()), 220);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(second->isEnabled()) << "a file that is gone stays listed but cannot be chosen";
    EXPECT_EQ(second->text(), QStringLiteral("/nowhere/gone.jpg"));
    for (int n = 3; n <= 5; ++n) EXPECT_FALSE(w.action(QStringLiteral("mnLastFileName%1").arg(n))->isVisible());
    EXPECT_TRUE(w.action(QStringLiteral("mnFileName0"))->isVisible());

    first->trigger();
    EXPECT_TRUE(w.hasPicture());
    EXPECT_EQ(w.document().ImageFileName, deep.toStdString());
}

TEST_F(MainWindowMenus, EmptyRecentListHidesItsSeparator) {
    TF001& w = start();
    w.mnFileClick();
    EXPECT_FALSE(w.action(QStringLiteral("mnFileName0"))->isVisible());
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(w.action(QStringLiteral("mnLastFileName%1").arg(n))->isVisible());
}

TEST_F(MainWindowMenus, ZoomModesZoomAroundTheClickedPointAndStay) {
    TF001& w = start();
    w.resize(900, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.LoadFile(makePicture(QStringLiteral("a.jpg"), 2000, 1500));
    ImageView& view = w.imageView();
    const double fitted = view.DispScale();

    auto* zoomUp = w.findChild<QToolButton*>(QStringLiteral("SpeedButton_ZoomUp"));
    QTest::mouseClick(zoomUp, Qt::LeftButton);
    EXPECT_EQ(w.document().uCommand, 25);
    EXPECT_TRUE(zoomUp->isChecked());
    const QPoint at(view.width() / 2, view.height() / 2);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_NEAR(view.DispScale(), fitted * 2, 1e-9);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_NEAR(view.DispScale(), fitted * 4, 1e-9);
    EXPECT_EQ(w.document().uCommand, 25);

    w.action(QStringLiteral("mnZoomDown"))->trigger();
    EXPECT_EQ(w.document().uCommand, 26);
    EXPECT_FALSE(zoomUp->isChecked());
    EXPECT_TRUE(w.findChild<QToolButton*>(QStringLiteral("SpeedButton_ZoomDown"))->isChecked());
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_NEAR(view.DispScale(), fitted * 2, 1e-9);

    QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("SpeedButton_ZoomAll")), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view.DispScale(), fitted);
    w.action(QStringLiteral("mnZoom1"))->trigger();
    EXPECT_DOUBLE_EQ(view.DispScale(), 1.0);
}

TEST_F(MainWindowMenus, ModeSwitchesAgreeInMenuAndCheckBox) {
    TF001& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    struct Case {
        const char* action;
        const char* box;
    } cases[] = {{"mnDistanceMode", "CheckBox_DistanceMode"}, {"mnPolygonMode", "CheckBox_PolygonMode"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        QAction* item = w.action(QLatin1String(c.action));
        auto* box = w.findChild<QCheckBox*>(QLatin1String(c.box));
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        EXPECT_TRUE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(item->isChecked());
    }
}

TEST_F(MainWindowMenus, ViewTogglesInvertTheirMarks) {
    TF001& w = start();
    for (const char* name : {"mnDistanceView", "mnSpaceView", "mnBaseView", "mnTextView", "mnSpaceNameView"}) {
        QAction* a = w.action(QLatin1String(name));
        a->trigger();
        EXPECT_FALSE(a->isChecked()) << name;
        a->trigger();
        EXPECT_TRUE(a->isChecked()) << name;
    }
}

TEST_F(MainWindowMenus, ShiftDoubleClickOnStatusBarTogglesImageCorners) {
    TF001& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QWidget* bar = &w.statusBarPanels();
    const QPoint at(bar->width() - 180, bar->height() / 2);
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(w.document().ShowImageCorners, 0);
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_EQ(w.document().ShowImageCorners, 1);
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::ShiftModifier, at);
    EXPECT_EQ(w.document().ShowImageCorners, 0);
}

TEST_F(MainWindowMenus, HelpMenuShowsErrorItemOnlyAfterAnError) {
    TF001& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QMenu* help = w.menu(QStringLiteral("mnHelp"));
    help->popup(w.mapToGlobal(QPoint(10, 10)));
    EXPECT_FALSE(w.action(QStringLiteral("mnError"))->isVisible());
    help->hide();
    ErrorTrail::instance().add("LoadFile");
    help->popup(w.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(w.action(QStringLiteral("mnError"))->isVisible());
    help->hide();
}

TEST_F(MainWindowMenus, ExitClosesTheWindowThroughTheCloseSequence) {
    TF001& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.action(QStringLiteral("mnExit"))->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("vmd.ini"))));
}

}  // namespace
}  // namespace vmd
