// manual_shots: takes the screenshots of the operation manual from the real main window.
// It opens the bundled sample, measures on it as a user would (clicks, typing, menu
// commands found by their captions) and saves each picture the manual shows as a PNG.
// scripts/manual-shots builds and runs it, then reduces the colours.
//
// Usage: manual_shots SAMPLE_PICTURE OUTPUT_FOLDER
// Runs on any Qt platform; the script uses the offscreen one.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <cstdio>
#include <functional>
#include <memory>

#include "app/header_bar.h"
#include "app/main_window.h"
#include "app/measure_list_panel.h"
#include "app/numeric_edit.h"
#include "app/qt_translations.h"
#include "app/scripted_prompter.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "editing/zoom.h"
#include "view/image_view.h"
#include "view/print_info.h"

namespace {

using vmd::TDPoint;

// The door (900 x 1800 mm) and the window (1200 x 1000 mm) of the sample, picture pixels.
constexpr TDPoint kDoor[4] = {{585, 477}, {869, 501}, {869, 993}, {581, 1025}};
constexpr TDPoint kWindow[4] = {{1232, 531}, {1456, 549}, {1459, 758}, {1235, 764}};
// The top of the door's frame, outer edges.
constexpr TDPoint kDoorFrameTop[2] = {{554, 447}, {893, 476}};

class Shots {
public:
    Shots(const QString& sample, const QString& out) : out_(out) {
        // The picture is opened from a folder with a plain name, as the recent-file menu shows it.
        const QString folder = pictures_.filePath(QStringLiteral("現場写真"));
        QDir().mkpath(folder);
        picture_ = QDir(folder).filePath(QStringLiteral("wall.jpg"));
        QFile::copy(sample, picture_);
        window_ = std::make_unique<vmd::MainWindow>(vmd::StartupOptions{QCoreApplication::applicationDirPath(), data_.path()});
        auto prompter = std::make_unique<vmd::ScriptedPrompter>();
        prompter_ = prompter.get();
        window_->setPrompter(std::move(prompter));
        window_->setDesktopOpener([](const QString&) { return vmd::kDesktopOpenDone; });
    }

    bool run() {
        vmd::MainWindow& w = *window_;
        w.settings().SpaceNameInputFlag = false;
        w.resize(1180, 800);
        w.move(0, 0);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) return fail("the window was not shown");
        w.LoadFile(picture_);
        if (!w.hasPicture()) return fail("the sample did not open");
        settle();

        // Chapter 3: a reference being set, zoomed in, the fourth corner about to be placed
        // with the loupe. The outer corners of the window's frame, whose black lines show
        // against the wall; the measuring below takes the door.
        const TDPoint frame[4] = {{1216, 514}, {1474, 532}, {1477, 776}, {1219, 782}};
        w.zoom().ZoomWindow({1090, 440}, {1600, 850});
        settle();
        command("基準矩形を設定する(&B)");
        for (int i = 0; i < 3; ++i) click(frame[i]);
        moveTo({frame[3].x + 1.5, frame[3].y - 1});
        save(view().grab(), "reference");
        note("reference guidance", status(2));
        command("元に戻す(&U)");  // the first undo drops the corners placed so far
        command("全体表示(&A)");
        command("基準矩形を設定する(&B)");
        for (const TDPoint& corner : kDoor) click(corner);
        type(w.headerBar().widthBox(), QStringLiteral("900"));
        type(w.headerBar().heightBox(), QStringLiteral("1800"));
        settle();

        // Chapter 4: the window's width, the door frame's, then a chain along the foot of the wall, SHIFT on
        // its points; zoomed in on them.
        command("２点間の距離を求める(&L)");
        click(kWindow[0]);
        click(kWindow[1]);
        click(kDoorFrameTop[0]);
        click(kDoorFrameTop[1]);
        command("連続モードのON/OFF");
        click({250, 1046});
        click({kDoor[3].x, kDoor[3].y + 4}, Qt::ShiftModifier);
        click({1480, 900}, Qt::ShiftModifier);
        click({1480, 900}, Qt::RightButton);  // ends the chain
        command("連続モードのON/OFF");
        type(w.headerBar().unitPriceBox(), QStringLiteral("2500"));
        click({1480, 900}, Qt::RightButton);  // inspects the chain: the result line shows its total
        note("distance result", w.headerBar().resultLine()->text());
        note("distance spread", status(3));
        note("distance position", status(0));
        note("zoom", status(1));
        save(w.statusBarPanels().grab(), "status-distance");
        pointerAway();
        w.zoom().ZoomWindow({150, 420}, {1620, 1100});
        settle();
        save(region({150, 420}, {1620, 1100}), "distances");
        command("全体表示(&A)");

        // Chapter 5: a part of the wall as an added area, the door and the window
        // subtracted, all named.
        type(w.headerBar().unitPriceBox(), QStringLiteral("3800"));
        command("加算する(&A)");
        click({420, 330});
        click({1590, 1010});
        command("減算する(&S)");
        click(kDoor[0]);
        click(kDoor[2]);
        w.settings().SpaceNameInputFlag = true;
        answerNameDialog(QStringLiteral("窓"), "name-dialog");
        click(kWindow[0]);
        click(kWindow[2]);
        prompter_->inputAnswers = {"外壁南面", "玄関ドア"};
        command("名称変更する");
        click({1150, 850});
        click({700, 700});
        command("加算する(&A)");
        note("area result", w.headerBar().resultLine()->text());
        note("area spread", status(3));
        note("area guidance", status(2));
        moveTo({1000, 760});
        save(w.statusBarPanels().grab(), "status");
        save(w.headerBar().grab(), "header");
        pointerAway();
        w.zoom().ZoomWindow({380, 300}, {1600, 1040});
        settle();
        save(region({380, 300}, {1600, 1040}), "areas");
        command("全体表示(&A)");
        // The whole window without the loupe, which would cover the picture's corner.
        command("ルーペ(&L)");
        moveTo({1000, 760});
        save(w.grab(), "window");
        command("ルーペ(&L)");
        save(w.toolPanel().grab(), "tools");

        command("傾斜設定");
        whenModal([this](QDialog* d) {
            save(framed(d), "slant-dialog");
            d->reject();
        });
        click({1150, 850});

        // Chapter 6: the tips of two distances, one near the reference and one far from
        // it, and the length check of the window's width.
        command("２点間の距離を求める(&L)");
        tipAt({(kDoorFrameTop[0].x + kDoorFrameTop[1].x) / 2, (kDoorFrameTop[0].y + kDoorFrameTop[1].y) / 2},
              "spread-tip");
        tipAt({1344, 540}, "spread-tip-far");
        click({1344, 540}, Qt::RightButton);
        whenModal([this](QDialog* d) {
            if (auto* known = d->findChild<QLineEdit*>()) known->setText(QStringLiteral("1200"));
            QApplication::processEvents();
            save(framed(d), "check-length");
            d->accept();
        });
        command("検証寸法(&V)...");

        // Chapter 7: the list of measurements.
        // The tool panel keeps the picture tall: the window grows to give the list its rows.
        w.resize(1180, 1060);
        command("計測一覧(&M)");
        w.resizeDocks({&w.measureList()}, {300}, Qt::Vertical);
        settle();
        // The columns and rows, without the empty rest of the panel.
        save(w.measureList().grab().copy(0, 0, 1010, 252), "measure-list");
        command("計測一覧(&M)");
        w.resize(1180, 800);
        settle();

        // Chapter 2: the menus, opened over the measured picture.
        menuShot("ﾌｧｲﾙ(&F)", "menu-file");
        menuShot("編集(&E)", "menu-edit");
        menuShot("距離を求める(&L)", "menu-distance");
        menuShot("面積を求める(&S)", "menu-area");
        menuShot("表示(&V)", "menu-view");
        menuShot("ﾍﾙﾌﾟ(&H)", "menu-help");

        // Chapters 8, 9 and 11: the dialogs of image processing, the rectified picture, the
        // scanner and the settings.
        dialogShot("画像処理(&E)", "effect-dialog");
        dialogShot("正面画像の作成(&O)...", "rectify-dialog");
        dialogShot("スキャナ読込(&S)", "scan-dialog");
        dialogShot("環境設定(&E)", "property-dialog");

        // Chapter 10: the files written, the PDF report rendered to a picture by the script.
        prompter_->saveAnswers = {QDir(out_).filePath(QStringLiteral("wall.csv")),
                                  QDir(out_).filePath(QStringLiteral("wall.jts")),
                                  QDir(out_).filePath(QStringLiteral("report.pdf"))};
        command("ＣＳＶファイル出力(&C)");
        command("ＳＤファイル出力");
        command("ＰＤＦファイル出力(&F)");

        if (!prompter_->warnings.empty()) return fail(prompter_->warnings.front().c_str());
        prompter_->yesNoAnswers = {false};  // the measurements of the sample are not kept
        w.close();
        // The working set the close wrote, for the JSON example of vmd-export.
        const QDir temp(data_.filePath(QStringLiteral("Temp")));
        QDir(out_).mkpath(QStringLiteral("work"));
        for (const QString& name : temp.entryList({QStringLiteral("?.tmp")}, QDir::Files))
            QFile::copy(temp.filePath(name), QDir(out_).filePath(QStringLiteral("work/") + name));
        return failures_ == 0;
    }

private:
    vmd::ImageView& view() { return window_->imageView(); }

    bool fail(const char* why) {
        std::fprintf(stderr, "manual_shots: %s\n", why);
        ++failures_;
        return false;
    }

    // Lets the window paint what the last input changed.
    static void settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
    }

    // Menu commands are found by their captions, which the user sees and the manual names.
    QAction* find(const QString& caption) {
        for (QAction* top : window_->menuBar()->actions()) {
            if (top->text() == caption) return top;
            if (QAction* a = findIn(top->menu(), caption)) return a;
        }
        return nullptr;
    }
    static QAction* findIn(QMenu* menu, const QString& caption) {
        if (!menu) return nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text() == caption) return a;
            if (QAction* inner = findIn(a->menu(), caption)) return inner;
        }
        return nullptr;
    }
    void command(const char* caption) {
        QAction* a = find(QString::fromUtf8(caption));
        if (!a) {
            fail((std::string("no menu command ") + caption).c_str());
            return;
        }
        a->trigger();
        settle();
    }

    QPoint at(TDPoint p) {
        const vmd::TPoint s = vmd::ViewFromImage(view().mapping(), p);
        return {s.x, s.y};
    }
    void click(TDPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) { click(p, Qt::LeftButton, mods); }
    void click(TDPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseMove(&view(), at(p));
        QTest::mouseClick(&view(), button, mods, at(p));
        settle();
    }
    void moveTo(TDPoint p) {
        QTest::mouseMove(&view(), at(p));
        settle();
    }
    // The pointer leaves the picture for the tool panel: no loupe over the shot.
    void pointerAway() {
        QTest::mouseMove(&window_->toolPanel(), QPoint(70, 20));
        settle();
    }
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The part of the view between two picture points, with a margin in view pixels.
    QPixmap region(TDPoint topLeft, TDPoint bottomRight) {
        const QRect r = QRect(at(topLeft), at(bottomRight)).normalized().adjusted(-8, -8, 8, 8);
        return view().grab().copy(r.intersected(view().rect()));
    }

    void save(const QPixmap& pixmap, const char* name) {
        const QString path = QDir(out_).filePath(QString::fromUtf8(name) + QStringLiteral(".png"));
        if (pixmap.isNull() || !pixmap.save(path, "PNG")) fail((std::string("could not save ") + name).c_str());
    }

    // Runs `act` on the next modal dialog as soon as it shows.
    void whenModal(std::function<void(QDialog*)> act, int triesLeft = 250) {
        QTimer::singleShot(20, [this, act, triesLeft] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible()) {
                settle();
                act(dialog);
            } else if (triesLeft > 0) {
                whenModal(act, triesLeft - 1);
            } else {
                fail("a dialog never showed");
            }
        });
    }
    void dialogShot(const char* caption, const char* name) {
        whenModal([this, name](QDialog* d) {
            save(framed(d), name);
            d->reject();
        });
        command(caption);
    }
    void answerNameDialog(const QString& text, const char* name) {
        whenModal([this, text, name](QDialog* d) {
            if (auto* edit = d->findChild<QLineEdit*>()) edit->setText(text);
            QApplication::processEvents();
            save(framed(d), name);
            d->accept();
        });
    }

    void menuShot(const char* caption, const char* name) {
        QAction* a = find(QString::fromUtf8(caption));
        QMenu* menu = a ? a->menu() : nullptr;
        if (!menu) {
            fail((std::string("no menu ") + caption).c_str());
            return;
        }
        // The File menu is filled as it opens; SHIFT is not held, so printing stays hidden.
        menu->popup(window_->mapToGlobal(QPoint(40, 40)));
        settle();
        save(menu->grab(), name);
        menu->hide();
        settle();
    }

    // The tool tip the view shows for the item at a picture point, drawn over that part of the view.
    void tipAt(TDPoint p, const char* name) {
        moveTo(p);
        const QPoint local = at(p);
        QHelpEvent help(QEvent::ToolTip, local, view().mapToGlobal(local));
        QApplication::sendEvent(&view(), &help);
        settle();
        QWidget* tip = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible()) tip = top;
        if (!tip) {
            fail("no tool tip showed");
            return;
        }
        QPixmap shot = view().grab();
        const QRect tipRect(view().mapFromGlobal(tip->pos()), tip->size());
        {
            QPainter painter(&shot);
            painter.drawPixmap(tipRect.topLeft(), tip->grab());
        }
        const QRect around = tipRect.united(QRect(local - QPoint(160, 90), QSize(320, 180))).adjusted(-20, -20, 20, 20);
        save(shot.copy(around.intersected(shot.rect())), name);
        QToolTip::hideText();
        settle();
    }

    // The texts the window showed, for the examples in the chapters.
    QString status(int panel) {
        vmd::MainStatusBar& bar = window_->statusBarPanels();
        return (panel < 3 ? bar.panel(panel) : bar.spreadPanel())->text();
    }
    void note(const char* what, const QString& text) {
        QFile f(QDir(out_).filePath(QStringLiteral("texts.txt")));
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write(QByteArray(what) + ": " + text.toUtf8() + "\n");
    }

    // A dialog as the user sees it: a plain title bar with its title above its contents.
    static QPixmap framed(QWidget* dialog) {
        const QPixmap body = dialog->grab();
        constexpr int kTitle = 24;
        QPixmap shot(body.width() + 2, body.height() + kTitle + 1);
        shot.fill(QColor(0x6a, 0x7f, 0x96));
        QPainter painter(&shot);
        QFont font = dialog->font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(8, 0, shot.width() - 16, kTitle), Qt::AlignVCenter | Qt::AlignLeft,
                         dialog->windowTitle());
        painter.drawPixmap(1, kTitle, body);
        return shot;
    }

    QString out_;
    QTemporaryDir data_;
    QTemporaryDir pictures_;
    QString picture_;
    std::unique_ptr<vmd::MainWindow> window_;
    vmd::ScriptedPrompter* prompter_ = nullptr;
    int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: manual_shots SAMPLE_PICTURE OUTPUT_FOLDER\n");
        return 2;
    }
    vmd::InstallQtTranslations(app);
    vmd::InstallJapaneseFontSubstitutions();
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("MS UI Gothic"));
    QApplication::setFont(font);
    QDir().mkpath(QString::fromLocal8Bit(argv[2]));
    Shots shots(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    return shots.run() ? 0 : 1;
}
