/*
 * Drives a real SlantDialog through its box and button accessors with simulated keys and clicks,
 * then checks texts, focus, result and position. Cases about focus show the dialog and wait until
 * it is exposed before sending keys. Cases that go through ShowSlantDialog hand a callback to
 * WhenShown first, because that call returns once the dialog has closed; the callback works the
 * dialog and has to close it. Calls on the two strings then show what came back.
 */
#include "dialogs/slant_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "geometry/measure.h"
#include "geometry/ufunc.h"
#include "testsupport/when_shown.h"

namespace vmd {
namespace {

TEST(SlantDialog, CaptionRowsColumnsAndRightAlignedBoxes) {
    SlantDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("傾斜設定"));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    // The labels are gathered without regard to place, so this proves that each caption exists,
    // not where it stands or how often it occurs.
    for (const char* text : {"垂直方向", "水平方向", "傾斜角度", "奥行き", "Δ", "←"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    const QLineEdit* boxes[] = {dialog.slantVBox(), dialog.slantHBox(), dialog.v1Box(),
                                dialog.v2Box(),     dialog.h1Box(),     dialog.h2Box()};
    for (const QLineEdit* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->text(), QStringLiteral("0"));
        // alignment() is a set of flags; masking with AlignRight leaves the vertical part out of
        // the check.
        EXPECT_TRUE(box->alignment() & Qt::AlignRight);
    }
    // Ties the object name to the accessor, so a swap of the V2 box with another one would show
    // here.
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("chCalcEdit_V2")), dialog.v2Box());
    EXPECT_EQ(dialog.okButton()->objectName(), QStringLiteral("okButton"));
    EXPECT_EQ(dialog.abortButton()->objectName(), QStringLiteral("abortButton"));
}

TEST(SlantDialog, DepthAndDeltaGiveTheAngle) {
    // Each row types a depth and a delta into one direction's pair. 3 over 4 gives atan(0.75) =
    // 36.8699 degrees, a negative depth gives a negative angle, and a delta of 0 leaves the angle
    // box empty instead of showing 90.
    struct Case {
        bool vertical;
        const char* depth;
        const char* delta;
        const char* angle;
    } cases[] = {
        {true, "1", "1", "45"},
        {false, "1", "1", "45"},
        {true, "1", "0", ""},
        {true, "3", "4", "36.8699"},
        {false, "-1", "1", "-45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertical << " " << c.depth << "/" << c.delta);
        SlantDialog dialog;
        QLineEdit* depth = c.vertical ? dialog.v1Box() : dialog.h1Box();
        QLineEdit* delta = c.vertical ? dialog.v2Box() : dialog.h2Box();
        QLineEdit* angle = c.vertical ? dialog.slantVBox() : dialog.slantHBox();
        // The angle of the other direction has to keep its initial 0: the two rows must not write
        // into each other.
        QLineEdit* other = c.vertical ? dialog.slantHBox() : dialog.slantVBox();
        // The box starts with "0", and typed keys would be added to that text instead of replacing
        // it.
        depth->clear();
        QTest::keyClicks(depth, QString::fromUtf8(c.depth));
        delta->clear();
        QTest::keyClicks(delta, QString::fromUtf8(c.delta));
        // The angle is read after the last key, so what it shows while the numbers are half typed
        // is left open.
        EXPECT_EQ(angle->text().toStdString(), c.angle);
        EXPECT_EQ(other->text(), QStringLiteral("0"));
    }
}

TEST(SlantDialog, BoxesTakeOnlyNumbers) {
    SlantDialog dialog;
    QLineEdit* box = dialog.slantVBox();
    box->clear();
    // Key by key: 1 stays, the minus is refused behind a digit, 2 stays, a is refused, the first
    // point and 5 stay, the second point is refused and 3 stays, which leaves 12.53.
    QTest::keyClicks(box, QStringLiteral("1-2a.5.3"));
    EXPECT_EQ(box->text(), QStringLiteral("12.53"));
}

// Enter passes the grey depth boxes by unless the user works in them; after the
// horizontal row it presses OK.
TEST(SlantDialog, EnterGoesToTheNextBoxThatIsTypedInto) {
    SlantDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Each row gives the box where Enter is pressed and the box that must have the focus
    // afterwards. From the vertical angle the focus skips v1 and v2, but from v1 it goes to v2,
    // since the user is then working in the depth boxes.
    const struct {
        QLineEdit* from;
        QLineEdit* to;  // nullptr: the dialog closes with OK
    } cases[] = {
        {dialog.slantVBox(), dialog.slantHBox()}, {dialog.v1Box(), dialog.v2Box()},
        {dialog.v2Box(), dialog.slantHBox()},     {dialog.h1Box(), dialog.h2Box()},
        {dialog.slantHBox(), nullptr},            {dialog.h2Box(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from->objectName().toStdString());
        // One dialog serves all rows. A row that ends with OK hides it and leaves Accepted behind,
        // so the result is reset and the dialog shown again; otherwise the last row could pass on
        // the result of the row before.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        c.from->setFocus();
        // Stops the test if the focus did not arrive, since the Enter below would then say nothing
        // about this row.
        ASSERT_EQ(dialog.focusWidget(), c.from);
        QTest::keyClick(c.from, Qt::Key_Return);
        if (c.to) {
            EXPECT_EQ(dialog.focusWidget(), c.to);
            EXPECT_TRUE(dialog.isVisible());
        } else {
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
}

TEST(SlantDialog, TwoEntersFromTheAngleCloseWithTheTypedAnglesTabVisitsEveryBox) {
    std::string v = "0", h = "0";
    // Set up before ShowSlantDialog is called, because that call does not come back while the
    // dialog is open.
    WhenShown<SlantDialog>([](SlantDialog& d) {
        QLineEdit* angle = d.slantVBox();
        angle->setFocus();
        // Selecting the old text lets the typed digits replace it, so the result is "30" and not
        // "030".
        angle->selectAll();
        QTest::keyClicks(angle, QStringLiteral("30"));
        QTest::keyClick(angle, Qt::Key_Return);
        // The cast gives null when the focus is on something other than a line edit, and the
        // comparison below reports that as a failure too.
        QLineEdit* next = qobject_cast<QLineEdit*>(d.focusWidget());
        if (next != d.slantHBox()) {
            ADD_FAILURE() << "Enter in the vertical angle went elsewhere";
            // Closes the dialog on failure so that the waiting ShowSlantDialog call returns and
            // the test run goes on.
            return d.reject();
        }
        next->selectAll();
        QTest::keyClicks(next, QStringLiteral("15"));
        QTest::keyClick(next, Qt::Key_Return);
        if (d.isVisible()) {
            ADD_FAILURE() << "the second Enter left the dialog open";
            d.reject();
        }
    });
    EXPECT_TRUE(ShowSlantDialog(nullptr, QPoint(400, 300), v, h));
    EXPECT_EQ(v, "30");
    EXPECT_EQ(h, "15");

    SlantDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Tab, unlike Enter, stops at the depth boxes as well: vertical row, horizontal row, then OK
    // and cancel.
    QWidget* order[] = {dialog.slantVBox(), dialog.v1Box(), dialog.v2Box(),    dialog.slantHBox(),
                        dialog.h1Box(),     dialog.h2Box(), dialog.okButton(), dialog.abortButton()};
    order[0]->setFocus();
    for (QWidget* w : order) {
        // The focus is compared before Tab is pressed, so the step that leaves the last button is
        // not checked.
        EXPECT_EQ(dialog.focusWidget(), w) << w->objectName().toStdString();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    }
}

TEST(SlantDialog, EnterOnAButtonPressesIt) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        SlantDialog dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The focused button has to win: Enter on the cancel button must end in Rejected and not
        // trigger OK.
        QPushButton* button = ok ? dialog.okButton() : dialog.abortButton();
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST(ShowSlantDialog, OkGivesTheTypedTextsCancelKeepsThem) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        WhenShown<SlantDialog>([ok](SlantDialog& d) {
            // Confirms the way in: the box shows the string the caller passed.
            EXPECT_EQ(d.slantVBox()->text(), QStringLiteral("12.5"));
            // 95 lies beyond the largest slant on purpose. The dialog hands back the text as
            // typed, and ClampSlant below brings it down to 89.
            d.slantVBox()->setText(QStringLiteral("95"));
            // Depth 1 over delta 1 fills the horizontal angle with 45, so h receives a derived
            // text, not a typed one.
            d.h1Box()->setText(QStringLiteral("1"));
            d.h2Box()->setText(QStringLiteral("1"));
            QTest::mouseClick(ok ? d.okButton() : d.abortButton(), Qt::LeftButton);
        });
        // The strings serve as input and output; after a cancel they must still hold these values.
        std::string v = "12.5", h = "0";
        EXPECT_EQ(ShowSlantDialog(nullptr, QPoint(400, 300), v, h), ok);
        EXPECT_EQ(v, ok ? "95" : "12.5");
        EXPECT_EQ(h, ok ? "45" : "0");
        // What the area then stores.
        EXPECT_EQ(ClampSlant(StrToVal(v)), ok ? 89 : 12.5);
    }
}

TEST(SlantDialog, LowerRightCornerAtTheClickButNeverAboveOrLeftOfTheScreen) {
    SlantDialog dialog;
    dialog.placeLowerRightAt(QPoint(600, 500));
    // Takes the larger of the current frame size and the size hint in each direction, as the
    // dialog has not been shown yet and may not have its final size.
    const QSize size = dialog.frameGeometry().size().expandedTo(dialog.sizeHint());
    EXPECT_EQ(dialog.pos(), QPoint(600 - size.width(), 500 - size.height()));
    // Subtracting the dialog's size from 5 would give negative coordinates, so both are held at 0.
    // The expected point relies on a screen that starts at (0, 0).
    dialog.placeLowerRightAt(QPoint(5, 5));
    EXPECT_EQ(dialog.pos(), QPoint(0, 0));
}

}  // namespace
}  // namespace vmd
