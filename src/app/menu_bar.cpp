/*
 * Builds a main window's whole menu bar: file, edit, view and help menus with their submenus,
 * initial check marks and a few shortcuts. A small builder creates each entry, gives it an object
 * name and appends it, so the order of the calls is the order on screen. No action is connected to
 * anything here and none is returned; code outside can find them under the window by object name.
 * Renaming an entry therefore breaks any lookup by the old name, while captions can change freely.
 */
#include "app/menu_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace vmd {

namespace {

// Holds nothing but the window. What it creates is owned by Qt parents, so the builder can be
// dropped once the menus are built.
class MenuBuilder {
public:
    explicit MenuBuilder(QMainWindow& window) : window_(window) {}

    // A null parent makes a top-level menu on the window's menu bar, which QMainWindow creates on
    // first use; otherwise the result is a submenu.
    QMenu* menu(QMenu* parent, const char* name, const QString& caption) {
        QMenu* m = parent ? parent->addMenu(caption) : window_.menuBar()->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        return m;
    }

    QAction* item(QMenu* m, const char* name, const QString& caption) {
        // The window owns the action, not the menu, as adding an action to a menu does not
        // transfer ownership. The action is thus a direct child of the window, even from a nested
        // submenu.
        auto* a = new QAction(caption, &window_);
        a->setObjectName(QLatin1String(name));
        m->addAction(a);
        return a;
    }

    // The initial state is set before the action is returned, so a handler connected later is not
    // told of it and has to read it with isChecked().
    QAction* toggle(QMenu* m, const char* name, const QString& caption, bool checked) {
        QAction* a = item(m, name, caption);
        a->setCheckable(true);
        a->setChecked(checked);
        return a;
    }

    // Starts unchecked, so the caller must check one entry of the group or none is selected at
    // first. A QActionGroup is exclusive by default: checking one entry clears the one checked
    // before.
    QAction* radio(QMenu* m, QActionGroup* group, const char* name, const QString& caption) {
        QAction* a = toggle(m, name, caption, false);
        group->addAction(a);
        return a;
    }

    QAction* separator(QMenu* m, const char* name = nullptr) {
        QAction* a = m->addSeparator();
        // Only a named separator moves to the window, beside the other named actions; an unnamed
        // one stays a child of its menu. The change of parent does not take it out of the menu.
        if (name) {
            a->setObjectName(QLatin1String(name));
            a->setParent(&window_);
        }
        return a;
    }

private:
    QMainWindow& window_;
};

void BuildFileMenu(MenuBuilder& b) {
    QMenu* m = b.menu(nullptr, "fileMenu", QStringLiteral("ﾌｧｲﾙ(&F)"));
    b.item(m, "openPicture", QStringLiteral("開く(&O)"));
    b.item(m, "scanPicture", QStringLiteral("スキャナ読込(&S)"));
    b.separator(m);
    b.item(m, "exportCsv", QStringLiteral("ＣＳＶファイル出力(&C)"));
    b.item(m, "exportSd", QStringLiteral("ＳＤファイル出力"));
    b.item(m, "exportDxf", QStringLiteral("ＤＸＦファイル出力(&D)"));
    b.item(m, "exportPdf", QStringLiteral("ＰＤＦファイル出力(&F)"));
    // Created but hidden: the action exists and can be found by name, while the menu does not show
    // it.
    b.item(m, "printPicture", QStringLiteral("印刷(&P)"))->setVisible(false);
    b.separator(m);
    b.item(m, "openSettings", QStringLiteral("環境設定(&E)"));
    b.item(m, "makeLensProfile", QStringLiteral("レンズ補正の作成(&L)..."));
    // Named so that it can be found along with the entries below it. While those are hidden it
    // stands next to the following separator, and QMenu by default draws adjacent separators as
    // one.
    b.separator(m, "recentFilesSeparator");
    // A fixed set of empty, hidden slots, to be given a caption and shown when there is a file to
    // list. Names count from 1: n = 3 makes "recentFile3".
    for (int n = 1; n <= kRecentFileCount; ++n) {
        const QByteArray name = "recentFile" + QByteArray::number(n);
        // The name lives in a local buffer, which is enough because setting the object name makes
        // a QString of its own from it.
        b.item(m, name.constData(), QString())->setVisible(false);
    }
    b.separator(m);
    b.item(m, "quit", QStringLiteral("終了(&X)"));
}

void BuildEditMenu(MenuBuilder& b) {
    QMenu* m = b.menu(nullptr, "editMenu", QStringLiteral("編集(&E)"));
    b.item(m, "undo", QStringLiteral("元に戻す(&U)"));
    b.item(m, "redo", QStringLiteral("やり直し(&Y)"));
    b.separator(m);
    b.item(m, "resetAll", QStringLiteral("最初から(&R)"));
    b.separator(m);
    b.item(m, "setReference", QStringLiteral("基準矩形を設定する(&B)"));
    b.item(m, "adjustReference", QStringLiteral("基準矩形を調整する"));
    b.item(m, "setCrossLine", QStringLiteral("設定1･2の基準矩形の交線"));
    b.item(m, "switchPlane", QStringLiteral("基準矩形切り替え"));
    b.separator(m);
    b.item(m, "setBaseLineW", QStringLiteral("計測基準Ｗを設定する(&W)"));
    b.item(m, "setBaseLineH", QStringLiteral("計測基準Ｈを設定する(&H)"));
    b.item(m, "adjustBaseLines", QStringLiteral("計測基準ＷＨを調整する"));
    b.item(m, "setMeasurementBase", QStringLiteral("計測基準を設定する(&U)"));
    b.item(m, "adjustMeasurementBase", QStringLiteral("計測基準を調整する"));
    b.separator(m);

    // A submenu takes its place among the entries at the point of this call, so it appears right
    // after the separator above.
    QMenu* dist = b.menu(m, "distanceMenu", QStringLiteral("距離を求める(&L)"));
    b.item(dist, "measureDistance", QStringLiteral("２点間の距離を求める(&L)"));
    b.item(dist, "adjustDistance", QStringLiteral("２点間を調整する"));
    b.item(dist, "correctDistance", QStringLiteral("遠近補正する"));
    b.item(dist, "removeDistanceCorrection", QStringLiteral("遠近補正を解除する"));
    b.item(dist, "deleteDistance", QStringLiteral("削除する(&D)"));
    b.item(dist, "deleteAllDistances", QStringLiteral("全て削除する(&R)"));
    b.separator(dist);
    // Off at the start; code that keeps this mode elsewhere must begin with the same value, as no
    // signal reports it.
    b.toggle(dist, "continuousMode", QStringLiteral("連続モードのON/OFF"), false);

    QMenu* space = b.menu(m, "areaMenu", QStringLiteral("面積を求める(&S)"));
    b.item(space, "addArea", QStringLiteral("加算する(&A)"));
    b.item(space, "subtractArea", QStringLiteral("減算する(&S)"));
    b.item(space, "adjustArea", QStringLiteral("範囲を調整する"));
    b.item(space, "correctArea", QStringLiteral("遠近補正する"));
    b.item(space, "removeAreaCorrection", QStringLiteral("遠近補正を解除する"));
    b.item(space, "setAreaSlant", QStringLiteral("傾斜設定"));
    b.item(space, "renameArea", QStringLiteral("名称変更する"));
    b.item(space, "deleteArea", QStringLiteral("範囲を削除する(&D)"));
    b.item(space, "deleteAllAreas", QStringLiteral("範囲を全て削除する(&R)"));
    b.separator(space);
    b.toggle(space, "polygonMode", QStringLiteral("多角形モードのON/OFF"), false);
    b.item(m, "checkLength", QStringLiteral("検証寸法(&V)..."));
    b.separator(m);

    QMenu* change = b.menu(m, "settingMenu", QStringLiteral("設定切換(&C)"));
    // The group belongs to the submenu while its actions belong to the window. The group only
    // keeps them exclusive and does not own them.
    auto* changeGroup = new QActionGroup(change);
    // The first setting is selected at the start; checking any of the other three clears it.
    b.radio(change, changeGroup, "settingMenu1", QStringLiteral("設定1(&1)"))->setChecked(true);
    b.radio(change, changeGroup, "settingMenu2", QStringLiteral("設定2(&2)"));
    b.radio(change, changeGroup, "settingMenu3", QStringLiteral("設定3(&3)"));
    b.radio(change, changeGroup, "settingMenu4", QStringLiteral("設定２面同時(&4)"));

    QMenu* group = b.menu(m, "groupMenu", QStringLiteral("グループ切換(&G)"));
    auto* groupGroup = new QActionGroup(group);
    // Both arrays are indexed by the loop below, so they need an entry for each g from 0 to 5, and
    // a further group means extending both and the bound.
    static const char* const groupNames[] = {"groupMenu0", "groupMenu1", "groupMenu2", "groupMenu3", "groupMenu4", "groupMenu5"};
    static const char* const fullWidthDigits[] = {"０", "１", "２", "３", "４", "５"};
    for (int g = 0; g < 6; ++g) {
        // For g = 2 the caption is "グループ２(&2)": a full-width digit to read and a plain one after
        // the ampersand as the access key. The digits are narrow strings, hence fromUtf8, while
        // the name comes from groupNames.
        const QString caption = QStringLiteral("グループ") + QString::fromUtf8(fullWidthDigits[g]) +
                                QStringLiteral("(&%1)").arg(g);
        QAction* a = b.radio(group, groupGroup, groupNames[g], caption);
        // Group 0 is the one selected at the start, which also clears the way for exclusivity:
        // from here on exactly one entry is checked.
        if (g == 0) a->setChecked(true);
    }
    b.separator(m);
    b.item(m, "imageEffects", QStringLiteral("画像処理(&E)"));
    b.item(m, "imageRange", QStringLiteral("画像範囲(&F)"));
    b.item(m, "makeRectified", QStringLiteral("正面画像の作成(&O)..."));
    b.toggle(m, "applyLens", QStringLiteral("レンズ補正を適用(&N)"), false);
}

void BuildShowMenu(MenuBuilder& b) {
    QMenu* m = b.menu(nullptr, "viewMenu", QStringLiteral("表示(&V)"));
    b.item(m, "zoomAll", QStringLiteral("全体表示(&A)"));
    b.item(m, "zoomActualSize", QStringLiteral("等倍(&E)"));
    b.item(m, "zoomIn", QStringLiteral("2倍に拡大(&U)"));
    b.item(m, "zoomOut", QStringLiteral("1/2倍に縮小(&D)"));
    b.separator(m);
    // These five display switches start checked, so whatever they control should start out shown
    // to agree with the menu.
    b.toggle(m, "showDistances", QStringLiteral("２点間距離の表示ON/OFF"), true);
    b.toggle(m, "showAreas", QStringLiteral("面積範囲の表示ON/OFF"), true);
    b.toggle(m, "showReference", QStringLiteral("基準の表示ON/OFF"), true);
    b.toggle(m, "showValues", QStringLiteral("計測値の表示ON/OFF"), true);
    b.toggle(m, "showAreaNames", QStringLiteral("面積エリア名称の表示ON/OFF"), true);
    b.separator(m);
    // Shortcuts of their own: both are switched on and off while measuring.
    b.toggle(m, "showLoupe", QStringLiteral("ルーペ(&L)"), true)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    QMenu* snap = b.menu(m, "cornerSnapMenu", QStringLiteral("角に吸着(&C)"));
    auto* snapGroup = new QActionGroup(snap);
    b.radio(snap, snapGroup, "cornerSnapNever", QStringLiteral("しない(&N)"));
    // The middle choice is the starting one, so snapping begins limited to the corners of the
    // reference rectangle.
    b.radio(snap, snapGroup, "cornerSnapReference", QStringLiteral("基準矩形の角だけ(&R)"))->setChecked(true);
    b.radio(snap, snapGroup, "cornerSnapEveryPoint", QStringLiteral("すべての点(&A)"));
    // Starts unchecked, matching a list panel that is hidden at first. If the panel is shown or
    // closed by other means, the check mark has to be updated from outside.
    b.toggle(m, "showMeasureList", QStringLiteral("計測一覧(&M)"), false)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
}

void BuildHelpMenu(MenuBuilder& b) {
    QMenu* m = b.menu(nullptr, "helpMenu", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    b.item(m, "openManual", QStringLiteral("操作マニュアル(M)"));
    b.item(m, "showHistory", QStringLiteral("更新履歴(&H)"));
    // Hidden until something makes it visible by its name; the entries around it close up
    // meanwhile.
    b.item(m, "showErrorInfo", QStringLiteral("エラー情報(&E)"))->setVisible(false);
    b.separator(m);
    b.item(m, "showVersion", QStringLiteral("バージョン情報(&A)"));
}

}  // namespace

// Call it once per window: a second call would append a second set of menus with the same object
// names, and a lookup by name would no longer be unique. The four calls give the order of the
// menus along the bar.
void BuildMenuBar(QMainWindow& window) {
    MenuBuilder b(window);
    BuildFileMenu(b);
    BuildEditMenu(b);
    BuildShowMenu(b);
    BuildHelpMenu(b);
}

}  // namespace vmd
