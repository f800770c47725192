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

TEST(TFDSlant, CaptionRowsColumnsAndRightAlignedBoxes) {
    TFDSlant dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("傾斜設定"));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    for (const char* text : {"垂直方向", "水平方向", "傾斜角度", "奥行き", "Δ", "←"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    const QLineEdit* boxes[] = {dialog.chCalcEdit_SlantV(), dialog.chCalcEdit_SlantH(), dialog.chCalcEdit_V1(),
                                dialog.chCalcEdit_V2(),     dialog.chCalcEdit_H1(),     dialog.chCalcEdit_H2()};
    for (const QLineEdit* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->text(), QStringLiteral("0"));
        EXPECT_TRUE(box->alignment() & Qt::AlignRight);
    }
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("chCalcEdit_V2")), dialog.chCalcEdit_V2());
    EXPECT_EQ(dialog.BitBtn_Ok()->objectName(), QStringLiteral("BitBtn_Ok"));
    EXPECT_EQ(dialog.BitBtn_Abort()->objectName(), QStringLiteral("BitBtn_Abort"));
}

TEST(TFDSlant, DepthAndDeltaGiveTheAngle) {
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
        TFDSlant dialog;
        QLineEdit* depth = c.vertical ? dialog.chCalcEdit_V1() : dialog.chCalcEdit_H1();
        QLineEdit* delta = c.vertical ? dialog.chCalcEdit_V2() : dialog.chCalcEdit_H2();
        QLineEdit* angle = c.vertical ? dialog.chCalcEdit_SlantV() : dialog.chCalcEdit_SlantH();
        QLineEdit* other = c.vertical ? dialog.chCalcEdit_SlantH() : dialog.chCalcEdit_SlantV();
        depth->clear();
        QTest::keyClicks(depth, QString::fromUtf8(c.depth));
        delta->clear();
        QTest::keyClicks(delta, QString::fromUtf8(c.delta));
        EXPECT_EQ(angle->text().toStdString(), c.angle);
        EXPECT_EQ(other->text(), QStringLiteral("0"));
    }
}

TEST(TFDSlant, BoxesTakeOnlyNumbers) {
    TFDSlant dialog;
    QLineEdit* box = dialog.chCalcEdit_SlantV();
    box->clear();
    QTest::keyClicks(box, QStringLiteral("1-2a.5.3"));
    EXPECT_EQ(box->text(), QStringLiteral("12.53"));
}

TEST(TFDSlant, EnterMovesToTheNextField) {
    TFDSlant dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QWidget* order[] = {dialog.chCalcEdit_SlantV(), dialog.chCalcEdit_V1(), dialog.chCalcEdit_V2(),
                        dialog.chCalcEdit_SlantH(), dialog.chCalcEdit_H1(), dialog.chCalcEdit_H2(),
                        dialog.BitBtn_Ok()};
    order[0]->setFocus();
    for (int i = 0; i + 1 < 7; ++i) {
        ASSERT_EQ(dialog.focusWidget(), order[i]) << i;
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(dialog.focusWidget(), order[6]);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(TFDSlant, EnterOnAButtonPressesIt) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        TFDSlant dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.chCalcEdit_SlantV()->setFocus();
        // Six Enters lead through the boxes to OK; Tab goes on to the cancel button.
        for (int i = 0; i < 6; ++i) QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        if (!ok) QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(dialog.focusWidget(), ok ? dialog.BitBtn_Ok() : dialog.BitBtn_Abort());
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST(ShowSlantDialog, OkGivesTheTypedTextsCancelKeepsThem) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        WhenShown<TFDSlant>([ok](TFDSlant& d) {
            EXPECT_EQ(d.chCalcEdit_SlantV()->text(), QStringLiteral("12.5"));
            d.chCalcEdit_SlantV()->setText(QStringLiteral("95"));
            d.chCalcEdit_H1()->setText(QStringLiteral("1"));
            d.chCalcEdit_H2()->setText(QStringLiteral("1"));
            QTest::mouseClick(ok ? d.BitBtn_Ok() : d.BitBtn_Abort(), Qt::LeftButton);
        });
        std::string v = "12.5", h = "0";
        EXPECT_EQ(ShowSlantDialog(nullptr, QPoint(400, 300), v, h), ok);
        EXPECT_EQ(v, ok ? "95" : "12.5");
        EXPECT_EQ(h, ok ? "45" : "0");
        // What the area then stores.
        EXPECT_EQ(ClampSlant(StrToVal(v)), ok ? 89 : 12.5);
    }
}

TEST(TFDSlant, LowerRightCornerAtTheClickButNeverAboveOrLeftOfTheScreen) {
    TFDSlant dialog;
    dialog.placeLowerRightAt(QPoint(600, 500));
    const QSize size = dialog.frameGeometry().size().expandedTo(dialog.sizeHint());
    EXPECT_EQ(dialog.pos(), QPoint(600 - size.width(), 500 - size.height()));
    dialog.placeLowerRightAt(QPoint(5, 5));
    EXPECT_EQ(dialog.pos(), QPoint(0, 0));
}

}  // namespace
}  // namespace vmd
