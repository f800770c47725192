#pragma once
// Test fixture for measuring on the real main window: the sample wall opened in a shown
// window, clicks at image points through the view's own mapping, the door as reference.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/app_test_fixture.h"
#include "app/header_bar.h"
#include "app/numeric_edit.h"
#include "dialogs/name_dialog.h"
#include "view/image_view.h"

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(", ")).toStdString(); }

namespace vmd {

inline void PrintTo(const TDPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

class WallFixture : public AppFixture {
protected:
    // The door of the sample picture, 900 x 1800 mm, and its window, 1200 x 1000 mm.
    static constexpr TDPoint kDoor[4] = {{585, 477}, {869, 501}, {869, 993}, {581, 1025}};
    static constexpr TDPoint kWindow[4] = {{1232, 531}, {1456, 549}, {1459, 758}, {1235, 764}};

    // The sample opened in a shown window; areas are not asked for names unless wanted.
    MainWindow& openWall(bool askNames = false) {
        MainWindow& w = start();
        w.settings().SpaceNameInputFlag = askNames;
        w.resize(1200, 900);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.LoadFile(QStringLiteral(VMD_SOURCE_DIR "/samples/wall.jpg"));
        EXPECT_TRUE(w.hasPicture());
        view().grab();
        return w;
    }

    // The wall in the window that has the keyboard; the splash of the first activation
    // holds it for its second.
    MainWindow& openActiveWall() {
        MainWindow& w = openWall();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.splashShowing(); }, 3000));
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    // The keys as the user presses them, to whatever has the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, k, mods);
    }
    void typeKeys(const QString& text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClicks(target, text);
    }

    ImageView& view() { return window->imageView(); }
    Document& doc() { return window->document(); }
    void trigger(const char* name) { window->action(QLatin1String(name))->trigger(); }

    // The view pixel of an image point, as the user would aim at it.
    QPoint at(TDPoint p) {
        const TPoint s = ViewFromImage(view().mapping(), p);
        return {s.x, s.y};
    }
    // The image point the view takes a press at that pixel for.
    TDPoint imagePoint(QPoint s) { return ImageFromView(view().mapping(), TPoint{s.x(), s.y()}); }

    void click(TDPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(&view(), button, mods, at(p));
    }
    void moveTo(TDPoint p) { QTest::mouseMove(&view(), at(p)); }

    // Replaces the text of a box by typing, as the user does.
    static void type(QLineEdit* box, const QString& text) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    // The door as reference rectangle by four clicks, then its real size typed.
    void referenceOnDoor() {
        trigger("setReference");
        for (const TDPoint& corner : kDoor) click(corner);
        ASSERT_EQ(doc().base().BaseState, 1);
        type(window->headerBar().widthBox(), QStringLiteral("900"));
        type(window->headerBar().heightBox(), QStringLiteral("1800"));
        ASSERT_EQ(doc().WidthText, "900");
        ASSERT_EQ(doc().HeightText, "1800");
    }

    // Types a name into the name dialog as soon as it shows, then presses OK.
    void answerNameDialogSoon(const QString& name, int triesLeft = 200) {
        QTimer::singleShot(10, [this, name, triesLeft] {
            NameDialog& dialog = window->nameDialog();
            if (!dialog.isVisible()) {
                if (triesLeft > 0) answerNameDialogSoon(name, triesLeft - 1);
                else ADD_FAILURE() << "the name dialog never showed";
                return;
            }
            // Typed as one key event carrying the text, as an input method delivers kanji.
            QTest::sendKeyEvent(QTest::Click, dialog.nameEdit(), Qt::Key_unknown, name, Qt::NoModifier);
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        });
    }
};

}  // namespace vmd
