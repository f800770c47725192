// The header bar: numeric boxes bound to the document, the result line and its width.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "app/app_test_fixture.h"
#include "app/header_bar.h"
#include "app/numeric_edit.h"
#include "view/image_view.h"
#include "geometry/result_text.h"

namespace vmd {
namespace {

// Refused characters are dropped one by one while the rest of the typing goes on: in "12a.3.4" the
// letter and the second point fall out, which leaves "12.34". A minus counts only in front, and a
// point needs a digit before it, so ".5" becomes "5". "3." is kept although unfinished, since the
// decimals may still follow.
TEST(NumericEdit, AcceptsOnlyTextThatReadsAsANumber) {
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"1200", "1200"}, {"12a.3.4", "12.34"}, {"-5", "-5"}, {"5-", "5"},
        {".5", "5"},      {"1,000", "1000"},   {"２５", ""},  {"3.", "3."},
    };
    for (const Case& c : cases) {
        NumericEdit edit(QStringLiteral("referenceWidthBox"), QString());
        // Full-width digits have no key of their own, so each character travels as the event's
        // text with an unknown key code.
        for (const QChar ch : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.kept)) << c.typed;
    }
    NumericEdit edit(QStringLiteral("referenceWidthBox"), QStringLiteral("1000"));
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
}

// The limit itself is still allowed and applies to the magnitude, so the sign makes no difference.
// Of the eleven digits of 10000000000 the first ten make 1e9 and stay; the eleventh is refused and
// brings up the tip. Without a set limit the range of double decides: 308 nines are just under
// 1e308 and fit, while a 309th would read as infinity.
TEST(NumericEdit, RefusesSizesBeyondItsLimitWithATip) {
    const QString message = QStringLiteral("too large");
    struct Case {
        QString typed;
        double limit;  // 0: the box's own limit
        QString kept;
        bool tip;
    } cases[] = {
        {QStringLiteral("1000000000"), 1e9, QStringLiteral("1000000000"), false},
        {QStringLiteral("10000000000"), 1e9, QStringLiteral("1000000000"), true},
        {QStringLiteral("-10000000000"), 1e9, QStringLiteral("-1000000000"), true},
        {QString(309, QLatin1Char('9')), 0, QString(308, QLatin1Char('9')), true},  // infinity
    };
    for (const Case& c : cases) {
        // The tool tip is shared by the whole application, so one left from the previous case
        // would be taken for this one's.
        QToolTip::hideText();
        NumericEdit edit(QStringLiteral("referenceWidthBox"), QString());
        if (c.limit > 0) edit.setMagnitudeLimit(c.limit, message);
        edit.show();
        QTest::keyClicks(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.kept) << c.typed.toStdString();
        EXPECT_EQ(QToolTip::isVisible(), c.tip) << c.typed.toStdString();
        // The wording is compared only where the test supplied it; the box's own limit has a
        // message of its own.
        if (c.tip && c.limit > 0) {
            EXPECT_EQ(QToolTip::text(), message);
        }
    }
}

using HeaderBarInWindow = AppFixture;

TEST_F(HeaderBarInWindow, BoxesStartWithTheDocumentDefaultsAndWriteTheirTextIntoIt) {
    MainWindow& w = start();
    HeaderBar& bar = w.headerBar();
    EXPECT_EQ(bar.widthBox()->text(), QStringLiteral("1000"));
    EXPECT_EQ(bar.heightBox()->text(), QStringLiteral("1000"));
    EXPECT_EQ(bar.unitPriceBox()->text(), QStringLiteral("0"));
    // The typed digits must replace the default 1000, not be added to it.
    bar.widthBox()->selectAll();
    QTest::keyClicks(bar.widthBox(), QStringLiteral("900"));
    bar.heightBox()->selectAll();
    QTest::keyClicks(bar.heightBox(), QStringLiteral("1800"));
    bar.unitPriceBox()->selectAll();
    QTest::keyClicks(bar.unitPriceBox(), QStringLiteral("2500"));
    // No Enter is sent and no focus is moved before these checks, so the boxes have to write to
    // the document while the user types.
    EXPECT_EQ(w.document().WidthText, "900");
    EXPECT_EQ(w.document().HeightText, "1800");
    EXPECT_EQ(w.document().UnitPriceText, "2500");
}

TEST_F(HeaderBarInWindow, WAndHRefuseAWallLongerThanAThousandKilometres) {
    MainWindow& w = start();
    w.show();
    for (NumericEdit* box : {w.headerBar().widthBox(), w.headerBar().heightBox()}) {
        // Hiding the tip first makes sure that each box shows its own, and that H does not pass on
        // the tip of W.
        QToolTip::hideText();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("10000000001"));
        // The first ten digits reach exactly 1e9 and are kept; the last 1 would pass the limit and
        // is dropped.
        EXPECT_EQ(box->text(), QStringLiteral("1000000000"));
        EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("1,000km"))) << QToolTip::text().toStdString();
    }
    EXPECT_EQ(w.document().WidthText, "1000000000");
    EXPECT_EQ(w.document().HeightText, "1000000000");
    // The unit price is no length: only a number too large to hold is refused there.
    w.headerBar().unitPriceBox()->selectAll();
    // The same eleven digits that W and H cut short go through whole here.
    QTest::keyClicks(w.headerBar().unitPriceBox(), QStringLiteral("10000000001"));
    EXPECT_EQ(w.document().UnitPriceText, "10000000001");
}

TEST_F(HeaderBarInWindow, ChangingABoxMarksTheDocumentChangedOnlyWithAReference) {
    MainWindow& w = start();
    w.LoadFile(makePicture(QStringLiteral("a.jpg"), 60, 50));
    // The box text does change here, but with no reference set the document still counts as
    // unchanged.
    QTest::keyClick(w.headerBar().widthBox(), Qt::Key_Backspace);
    EXPECT_EQ(w.document().Changed, 0);

    // Entry 0 is left at its default; the four corners are at 1 to 4.
    const TDPoint corners[5] = {{}, {10, 10}, {50, 12}, {52, 40}, {8, 42}};
    ASSERT_TRUE(w.document().SetReferenceRectangle(corners));
    // Cleared after the reference is set, so that the 1 below can come only from the key press.
    w.document().Changed = 0;
    QTest::keyClick(w.headerBar().unitPriceBox(), Qt::Key_5);
    EXPECT_EQ(w.document().Changed, 1);
}

TEST_F(HeaderBarInWindow, UnitPriceRefreshesTheResultLine) {
    MainWindow& w = start();
    w.LoadFile(makePicture(QStringLiteral("a.jpg"), 60, 50));
    Document& doc = w.document();
    const TDPoint corners[5] = {{}, {10, 10}, {50, 10}, {50, 40}, {10, 40}};
    ASSERT_TRUE(doc.SetReferenceRectangle(corners));
    // The area has the same corners as the reference rectangle, with the first point repeated to
    // close it. With W and H at their default of 1000 mm it therefore measures 1 m × 1 m = 1.000㎡,
    // and at a unit price of 1000 it costs ￥1,000.
    doc.AddSpace({{10, 10}, {50, 10}, {50, 40}, {10, 40}, {10, 10}}, true, "");
    w.setMode(Mode::SpaceAdd);
    EXPECT_EQ(w.headerBar().unitPriceLabel()->text(), QStringLiteral("/㎡"));
    w.headerBar().unitPriceBox()->selectAll();
    QTest::keyClicks(w.headerBar().unitPriceBox(), QStringLiteral("1000"));

    const MeasureContext measure = doc.measure();
    // The expected text is worked out from the document's present state with the price just typed,
    // so a line that was not refreshed after the last key would differ.
    const ResultLineInput in{measure, doc.ModeCode, doc.CurrentGroup, doc.SelDistanceNo, doc.SelSpaceNo, "1000"};
    const QString expected = QString::fromStdString(updateResultLine(in, RegionalFormats::Japanese()));
    EXPECT_EQ(w.headerBar().resultLine()->text(), expected);
    // The first comparison only shows that the bar agrees with the formatting function; this one
    // pins the actual figures.
    EXPECT_TRUE(expected.startsWith(QStringLiteral("合計面積=1.000㎡( ￥1,000 )"))) << expected.toStdString();
}

TEST_F(HeaderBarInWindow, ResultLineSpansThePanelUpToFivePixelsFromItsRightEdge) {
    MainWindow& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int width : {500, 900}) {
        w.resize(width, 500);
        // Lets the event loop deliver the resize before the geometry is read.
        QTest::qWait(20);
        QLineEdit* info = w.headerBar().resultLine();
        EXPECT_EQ(info->x() + info->width(), w.headerBar().width() - 5) << width;
        EXPECT_TRUE(info->isReadOnly());
    }
}

TEST_F(HeaderBarInWindow, AClickOnThePictureTakesTheKeyboardFromTheBoxes) {
    MainWindow& w = start();
    w.LoadFile(makePicture(QStringLiteral("a.jpg"), 60, 50));
    w.show();
    w.activateWindow();
    // hasFocus is true only in the active window, so the focus checks below mean nothing until the
    // window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.splashShowing(); }, 3000));
    // Activated once more, because the window may have lost the activation while the splash was
    // up.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    NumericEdit* h = w.headerBar().heightBox();
    h->setFocus();
    h->selectAll();
    QTest::keyClicks(h, QStringLiteral("1800"));
    ASSERT_TRUE(h->hasFocus());

    QWidget* view = &w.imageView();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_TRUE(view->hasFocus());
    // The keys go to whichever widget holds the focus, as from a real keyboard. Had the box kept
    // it, the two Backspaces would have cut 1800 down to 18.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(h->text(), QStringLiteral("1800"));
    EXPECT_EQ(w.document().HeightText, "1800");

    // The boxes are still reached by a click or by Tab.
    QTest::mouseClick(h, Qt::LeftButton);
    EXPECT_TRUE(h->hasFocus());
    w.imageView().setFocus();
    // Only leaving the view is checked, not which widget comes next in the Tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(QApplication::focusWidget() != view);
}

TEST_F(HeaderBarInWindow, EnterMovesToTheNextBox) {
    MainWindow& w = start();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The splash of the first activation may hold the activation for its second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.splashShowing(); }, 3000));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.headerBar().widthBox()->setFocus();
    // Return is sent to W and the focus is expected in H, so a user can enter both sizes without
    // the mouse.
    QTest::keyClick(w.headerBar().widthBox(), Qt::Key_Return);
    EXPECT_TRUE(w.headerBar().heightBox()->hasFocus());
}

}  // namespace
}  // namespace vmd
