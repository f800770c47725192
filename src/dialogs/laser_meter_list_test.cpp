/*
 * These tests drive the laser-meter list through its import and selection steps with real files
 * and mouse clicks. SelectPD25Length blocks until the list closes, so each test that expects a
 * showing hands its clicks to WhenShown first and then makes the call. Lambdas that report back
 * write into locals of the test, which are checked once the call has returned. Warnings are
 * collected in a TestPrompter and compared word for word.
 */
#include "dialogs/laser_meter_list.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "dialogs/test_prompter.h"
#include "geometry/errors.h"
#include "output/pd25_reader.h"
#include "testsupport/when_shown.h"

namespace vmd {
namespace {

std::string WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile f(path);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path.toStdString();
}

// One line for each unit, m, cm and mm, and a last one whose length is no number.
const QByteArray kMeterFile("1,a,2.345,m\r\n2,b,12.5,cm\r\n3,c,850,mm\r\n4,d,-,m\r\n");

TEST(LaserMeterList, CaptionFixedPitchFontAndButtons) {
    LaserMeterList list;
    EXPECT_EQ(list.windowTitle(), QStringLiteral("PD25ﾃﾞｰﾀ"));
    EXPECT_EQ(list.listWidget()->font().pixelSize(), 12);
    // Columns line up: every ASCII character as wide as any other, a full-width one twice that.
    const QFontMetrics m(list.listWidget()->font());
    // Narrow and wide letters are compared at the same count, four against four; a proportional
    // font would fail this.
    EXPECT_EQ(m.horizontalAdvance(QStringLiteral("iiii")), m.horizontalAdvance(QStringLiteral("WW,m")));
    EXPECT_EQ(m.horizontalAdvance(QStringLiteral("距離")), m.horizontalAdvance(QStringLiteral("1234")));
    EXPECT_EQ(m.horizontalAdvance(QStringLiteral("ｷｮﾘ")), m.horizontalAdvance(QStringLiteral("123")));
    EXPECT_EQ(list.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(list.abortButton()->text(), QStringLiteral("中止"));
    list.setEntries({FormatPD25Entry("1,a,2.345,m")});
    // The line has only four fields. They are padded on the left to their column widths, and the
    // two missing ones appear as blanks so that the commas still line up.
    EXPECT_EQ(list.listWidget()->item(0)->text(), QStringLiteral("         1,   a,        2.345,    m,    ,    "));
}

TEST(SelectPD25Length, ChosenEntryGivesItsLengthInMillimetres) {
    QTemporaryDir dir;
    TestPrompter prompter;
    LaserMeterList list;
    ImportPD25File(list, WriteFile(dir, "pd25.csv", kMeterFile), prompter);
    ASSERT_EQ(list.count(), 4);
    const struct {
        int row;
        const char* text;
    } cases[] = {{0, "2345"}, {1, "125"}, {2, "850"}};
    // The lengths come out in millimetres: 2.345 m gives 2345, 12.5 cm gives 125 and 850 mm stays
    // 850. One list serves the three showings, so a text left over from the previous row would be
    // noticed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        WhenShown<LaserMeterList>([row = c.row](LaserMeterList& d) {
            d.listWidget()->setCurrentRow(row);
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        });
        EXPECT_EQ(SelectPD25Length(list, QPoint(200, 150), prompter), std::optional<std::string>(c.text));
    }
    EXPECT_TRUE(prompter.warnings.empty());
}

TEST(SelectPD25Length, OkWithNothingSelectedKeepsTheListOpen) {
    TestPrompter prompter;
    LaserMeterList list;
    list.setEntries({FormatPD25Entry("1,a,2.345,m"), FormatPD25Entry("2,b,12.5,cm")});
    bool stillOpen = false;
    WhenShown<LaserMeterList>([&stillOpen](LaserMeterList& d) {
        ASSERT_TRUE(d.listWidget()->selectedItems().isEmpty());
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        // Visible alone is not enough: the list must also still be the active modal window, that
        // is, exec() has not ended.
        stillOpen = d.isVisible() && QApplication::activeModalWidget() == &d;
        d.listWidget()->setCurrentRow(1);
        // The second click has a selection and closes the list; otherwise the call below would not
        // return.
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SelectPD25Length(list, QPoint(10, 10), prompter), std::optional<std::string>("125"));
    EXPECT_TRUE(stillOpen);
}

TEST(SelectPD25Length, AbortGivesNothing) {
    TestPrompter prompter;
    LaserMeterList list;
    list.setEntries({FormatPD25Entry("1,a,2.345,m")});
    WhenShown<LaserMeterList>([](LaserMeterList& d) {
        // An entry is selected first, so the empty result comes from the abort button and not from
        // a missing selection.
        d.listWidget()->setCurrentRow(0);
        QTest::mouseClick(d.abortButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SelectPD25Length(list, QPoint(10, 10), prompter), std::nullopt);
}

TEST(SelectPD25Length, EmptyListShowsNothing) {
    TestPrompter prompter;
    LaserMeterList list;
    bool shown = false;
    // Were a list shown, this timer would fire inside its event loop, note it and close it, so the
    // test fails instead of hanging.
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget()) {
            shown = true;
            QApplication::activeModalWidget()->close();
        }
    });
    EXPECT_EQ(SelectPD25Length(list, QPoint(10, 10), prompter), std::nullopt);
    // Gives the timer its turn when no dialog has run an event loop, and does so while the local
    // it writes to still exists.
    QTest::qWait(20);
    EXPECT_FALSE(shown);
}

// The refusal is told while the list stays open, and a second choice goes through;
// pressing OK again on the refused entry tells it again instead of closing.
TEST(SelectPD25Length, EntryWhoseLengthIsNoNumberIsToldAndTheListStaysOpen) {
    TestPrompter prompter;
    LaserMeterList list;
    list.setEntries({FormatPD25Entry("4,d,-,m"), FormatPD25Entry("5,e,3,m")});
    std::vector<bool> openAfterOk;
    WhenShown<LaserMeterList>([&openAfterOk](LaserMeterList& d) {
        d.listWidget()->setCurrentRow(0);
        // The same refused entry is confirmed twice. Each click must leave the list open and add
        // one warning, which is why the same message is expected two times below.
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
            openAfterOk.push_back(d.isVisible() && QApplication::activeModalWidget() == &d);
        }
        // The valid entry of 3 m then closes the list with 3000, so a refusal does not spoil the
        // later choice.
        d.listWidget()->setCurrentRow(1);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SelectPD25Length(list, QPoint(10, 10), prompter), std::optional<std::string>("3000"));
    EXPECT_EQ(openAfterOk, (std::vector<bool>{true, true}));
    const std::string told = "ＰＤ２５データの長さ '-' は数値ではありません.";
    EXPECT_EQ(prompter.warnings, (std::vector<std::string>{told, told}));

    // Refused and then cancelled: nothing comes out.
    TestPrompter second;
    WhenShown<LaserMeterList>([](LaserMeterList& d) {
        d.listWidget()->setCurrentRow(0);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QTest::mouseClick(d.abortButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SelectPD25Length(list, QPoint(10, 10), second), std::nullopt);
    EXPECT_EQ(second.warnings.size(), 1u);
}

// Every field of the longest entry shows beside the scroll bar: the list is as wide as
// its widest entry, and narrower again for a file of short lines.
TEST(LaserMeterList, ListIsAsWideAsItsWidestEntry) {
    LaserMeterList list;
    std::vector<std::string> entries;
    // Forty short lines are more than the 14 line heights the list asks for, which brings up the
    // vertical scroll bar that takes width from the entries.
    for (int i = 0; i < 40; ++i) entries.push_back(FormatPD25Entry(std::to_string(i) + ",a,1.5,m,x,y"));
    const std::string wide = FormatPD25Entry("123456789012,部屋の幅,12345.678901234,ｍｍ,現場Ａ,記録1234");
    entries.push_back(wide);
    list.setEntries(entries);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QListWidget* view = list.listWidget();
    ASSERT_TRUE(view->verticalScrollBar()->isVisible());
    const QFontMetrics m(view->font());
    // The viewport is what remains inside the frame and beside the scroll bar, so this measures
    // the room the text really has.
    EXPECT_GE(view->viewport()->width(), m.horizontalAdvance(QString::fromStdString(wide)) + 4);
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    const int wideWidth = list.width();

    list.setEntries({FormatPD25Entry("1,a,1,m")});
    // The new minimum size reaches the window through posted layout events, so these must run
    // before the width is compared.
    QApplication::processEvents();
    EXPECT_LT(list.width(), wideWidth);
    EXPECT_GE(view->viewport()->width(), m.horizontalAdvance(view->item(0)->text()));
}

TEST(SelectPD25Length, PlacedAtTheButtonsCorner) {
    TestPrompter prompter;
    LaserMeterList list;
    list.setEntries({FormatPD25Entry("1,a,1,m")});
    QPoint seen;
    WhenShown<LaserMeterList>([&seen](LaserMeterList& d) {
        // The position is read while the list is showing. The point leaves room for the small list
        // on the screen, so the clamping must not move it.
        seen = d.pos();
        d.reject();
    });
    SelectPD25Length(list, QPoint(123, 77), prompter);
    EXPECT_EQ(seen, QPoint(123, 77));
}

TEST(ImportPD25File, ProblemsAreToldAndLeaveTheListEmpty) {
    QTemporaryDir dir;
    const std::string missing = dir.filePath(QStringLiteral("missing.csv")).toStdString();
    // The length is passed explicitly because the data holds zero bytes: a QByteArray made from
    // the bare literal would stop at the first one, after 4 of the 11 bytes.
    const std::string binary = WriteFile(dir, "photo.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11));
    const struct {
        std::string path;
        std::string warning;
    } cases[] = {
        {missing, "'" + missing + "' を開けません."},
        {binary, "'" + binary + "' はＰＤ２５データ(csv)ではありません."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TestPrompter prompter;
        LaserMeterList list;
        // The old entry makes the count of 0 meaningful: a failed import must remove what was
        // there, not merely add nothing.
        list.setEntries({"old entry"});
        ImportPD25File(list, c.path, prompter);
        EXPECT_EQ(list.count(), 0);
        ASSERT_EQ(prompter.warnings.size(), 1u);
        EXPECT_EQ(prompter.warnings[0], c.warning);
    }
}

TEST(ImportPD25File, NextImportReplacesTheEntries) {
    QTemporaryDir dir;
    TestPrompter prompter;
    LaserMeterList list;
    ImportPD25File(list, WriteFile(dir, "a.csv", kMeterFile), prompter);
    ASSERT_EQ(list.count(), 4);
    // Four entries become one and not five, so an import replaces and does not append.
    ImportPD25File(list, WriteFile(dir, "b.csv", "9,z,1.5,m\n"), prompter);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.listWidget()->item(0)->text().toStdString(), FormatPD25Entry("9,z,1.5,m"));
    EXPECT_TRUE(prompter.warnings.empty());
}

TEST(ImportPD25File, OversizedFileKeepsItsBeginningAndSaysSo) {
    QTemporaryDir dir;
    QByteArray bytes;
    // One line more than the limit, the smallest file by line count that has to be cut.
    for (size_t i = 0; i < kPD25MaxEntries + 1; ++i) bytes += QByteArray::number(qulonglong(i)) + ",a,1,m\n";
    const std::string path = WriteFile(dir, "big.csv", bytes);
    TestPrompter prompter;
    LaserMeterList list;
    ImportPD25File(list, path, prompter);
    EXPECT_EQ(list.count(), int(kPD25MaxEntries));
    ASSERT_EQ(prompter.warnings.size(), 1u);
    // The number in the message is the count of lines kept, not the count in the file.
    EXPECT_EQ(prompter.warnings[0],
              "'" + path + "' は大きすぎるため、先頭の " + std::to_string(kPD25MaxEntries) + " 行だけを読み込みました.");
}

}  // namespace
}  // namespace vmd
