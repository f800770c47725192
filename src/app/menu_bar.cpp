#include "app/menu_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace vmd {

namespace {

class MenuBuilder {
public:
    explicit MenuBuilder(QMainWindow& window) : window_(window) {}

    QMenu* menu(QMenu* parent, const char* name, const QString& caption) {
        QMenu* m = parent ? parent->addMenu(caption) : window_.menuBar()->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        return m;
    }

    QAction* item(QMenu* m, const char* name, const QString& caption) {
        auto* a = new QAction(caption, &window_);
        a->setObjectName(QLatin1String(name));
        m->addAction(a);
        return a;
    }

    QAction* toggle(QMenu* m, const char* name, const QString& caption, bool checked) {
        QAction* a = item(m, name, caption);
        a->setCheckable(true);
        a->setChecked(checked);
        return a;
    }

    QAction* radio(QMenu* m, QActionGroup* group, const char* name, const QString& caption) {
        QAction* a = toggle(m, name, caption, false);
        group->addAction(a);
        return a;
    }

    QAction* separator(QMenu* m, const char* name = nullptr) {
        QAction* a = m->addSeparator();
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
    QMenu* m = b.menu(nullptr, "mnFile", QStringLiteral("ﾌｧｲﾙ(&F)"));
    b.item(m, "mnOpen", QStringLiteral("開く(&O)"));
    b.item(m, "mnScan", QStringLiteral("スキャナ読込(&S)"));
    b.separator(m);
    b.item(m, "mnCsvOut", QStringLiteral("ＣＳＶファイル出力(&C)"));
    b.item(m, "mnCsvOut2", QStringLiteral("ＳＤファイル出力"));
    b.item(m, "mnPdfOut", QStringLiteral("ＰＤＦファイル出力(&F)"));
    b.item(m, "mnPrint", QStringLiteral("印刷(&P)"))->setVisible(false);
    b.separator(m);
    b.item(m, "mnProperty", QStringLiteral("環境設定(&E)"));
    b.separator(m, "mnFileName0");
    for (int n = 1; n <= kRecentFileCount; ++n) {
        const QByteArray name = "mnLastFileName" + QByteArray::number(n);
        b.item(m, name.constData(), QString())->setVisible(false);
    }
    b.separator(m);
    b.item(m, "mnExit", QStringLiteral("終了(&X)"));
}

void BuildEditMenu(MenuBuilder& b) {
    QMenu* m = b.menu(nullptr, "mnEdit", QStringLiteral("編集(&E)"));
    b.item(m, "mnUndo", QStringLiteral("元に戻す(&U)"));
    b.item(m, "mnRedo", QStringLiteral("やり直し(&R)"));
    b.separator(m);
    b.item(m, "mnReset", QStringLiteral("最初から(&R)"));
    b.separator(m);
    b.item(m, "mnBase", QStringLiteral("基準矩形を設定する(&B)"));
    b.item(m, "mnBaseAdjust", QStringLiteral("基準矩形を調整する"));
    b.item(m, "mnCrossLine", QStringLiteral("設定1･2の基準矩形の交線"));
    b.item(m, "mnBaseChange", QStringLiteral("基準矩形切り替え"));
    b.separator(m);
    b.item(m, "mnBaseLineW", QStringLiteral("計測基準Ｗを設定する(&W)"));
    b.item(m, "mnBaseLineH", QStringLiteral("計測基準Ｈを設定する(&H)"));
    b.item(m, "mnBaseLineAdjust", QStringLiteral("計測基準ＷＨを調整する"));
    b.item(m, "mnBaseUnit", QStringLiteral("計測基準を設定する(&U)"));
    b.item(m, "mnBaseUnitAdjust", QStringLiteral("計測基準を調整する"));
    b.separator(m);

    QMenu* dist = b.menu(m, "mnDist", QStringLiteral("距離を求める(&L)"));
    b.item(dist, "mnDistance", QStringLiteral("２点間の距離を求める(&L)"));
    b.item(dist, "mnDistanceAdjust", QStringLiteral("２点間を調整する"));
    b.item(dist, "mnDistanceHosei", QStringLiteral("遠近補正する"));
    b.item(dist, "mnDistanceHoseiDel", QStringLiteral("遠近補正を解除する"));
    b.item(dist, "mnDistanceDel", QStringLiteral("削除する(&D)"));
    b.item(dist, "mnDistanceAllDel", QStringLiteral("全て削除する(&R)"));
    b.separator(dist);
    b.toggle(dist, "mnDistanceMode", QStringLiteral("連続モードのON/OFF"), false);

    QMenu* space = b.menu(m, "mnSpace", QStringLiteral("面積を求める(&S)"));
    b.item(space, "mnSpaceAdd", QStringLiteral("加算する(&A)"));
    b.item(space, "mnSpaceSub", QStringLiteral("減算する(&S)"));
    b.item(space, "mnSpaceAdjust", QStringLiteral("範囲を調整する"));
    b.item(space, "mnSpaceHosei", QStringLiteral("遠近補正する"));
    b.item(space, "mnSpaceHoseiDel", QStringLiteral("遠近補正を解除する"));
    b.item(space, "mnSpaceSlant", QStringLiteral("傾斜設定"));
    b.item(space, "mnSpaceNameUpd", QStringLiteral("名称変更する"));
    b.item(space, "mnSpaceDel", QStringLiteral("範囲を削除する(&D)"));
    b.item(space, "mnSpaceAllDel", QStringLiteral("範囲を全て削除する(&R)"));
    b.separator(space);
    b.toggle(space, "mnPolygonMode", QStringLiteral("多角形モードのON/OFF"), false);
    b.item(m, "mnCheckLength", QStringLiteral("検証寸法(&V)..."));
    b.separator(m);

    QMenu* change = b.menu(m, "mnChange", QStringLiteral("設定切換(&C)"));
    auto* changeGroup = new QActionGroup(change);
    b.radio(change, changeGroup, "mnChange1", QStringLiteral("設定1(&1)"))->setChecked(true);
    b.radio(change, changeGroup, "mnChange2", QStringLiteral("設定2(&2)"));
    b.radio(change, changeGroup, "mnChange3", QStringLiteral("設定3(&3)"));
    b.radio(change, changeGroup, "mnChange4", QStringLiteral("設定２面同時(&4)"));

    QMenu* group = b.menu(m, "mnGroup", QStringLiteral("グループ切換(&G)"));
    auto* groupGroup = new QActionGroup(group);
    static const char* const groupNames[] = {"mnGroup0", "mnGroup1", "mnGroup2", "mnGroup3", "mnGroup4", "mnGroup5"};
    static const char* const fullWidthDigits[] = {"０", "１", "２", "３", "４", "５"};
    for (int g = 0; g < 6; ++g) {
        const QString caption = QStringLiteral("グループ") + QString::fromUtf8(fullWidthDigits[g]) +
                                QStringLiteral("(&%1)").arg(g);
        QAction* a = b.radio(group, groupGroup, groupNames[g], caption);
        if (g == 0) a->setChecked(true);
    }
    b.separator(m);
    b.item(m, "mnEffect", QStringLiteral("画像処理(&E)"));
    b.item(m, "mnImageFix", QStringLiteral("画像範囲(&F)"));
}

void BuildShowMenu(MenuBuilder& b) {
    QMenu* m = b.menu(nullptr, "mnShow", QStringLiteral("表示(&V)"));
    b.item(m, "mnZoomAll", QStringLiteral("全体表示(&A)"));
    b.item(m, "mnZoom1", QStringLiteral("等倍(&E)"));
    b.item(m, "mnZoomUp", QStringLiteral("2倍に拡大(&U)"));
    b.item(m, "mnZoomDown", QStringLiteral("1/2倍に縮小(&D)"));
    b.separator(m);
    b.toggle(m, "mnDistanceView", QStringLiteral("２点間距離の表示ON/OFF"), true);
    b.toggle(m, "mnSpaceView", QStringLiteral("面積範囲の表示ON/OFF"), true);
    b.toggle(m, "mnBaseView", QStringLiteral("基準の表示ON/OFF"), true);
    b.toggle(m, "mnTextView", QStringLiteral("計測値の表示ON/OFF"), true);
    b.toggle(m, "mnSpaceNameView", QStringLiteral("面積エリア名称の表示ON/OFF"), true);
    b.separator(m);
    b.toggle(m, "mnLoupe", QStringLiteral("ルーペ(&L)"), true);
    b.toggle(m, "mnMeasureList", QStringLiteral("計測一覧(&M)"), false);
}

void BuildHelpMenu(MenuBuilder& b) {
    QMenu* m = b.menu(nullptr, "mnHelp", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    b.item(m, "mnManual", QStringLiteral("操作マニュアル(M)"));
    b.item(m, "mnHistory", QStringLiteral("更新履歴(&H)"));
    b.item(m, "mnError", QStringLiteral("エラー情報(&E)"))->setVisible(false);
    b.separator(m);
    b.item(m, "mnAbout", QStringLiteral("バージョン情報(&A)"));
}

}  // namespace

void BuildMenuBar(QMainWindow& window) {
    MenuBuilder b(window);
    BuildFileMenu(b);
    BuildEditMenu(b);
    BuildShowMenu(b);
    BuildHelpMenu(b);
}

}  // namespace vmd
