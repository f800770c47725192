// Undo, redo and Esc on the real window with real mouse and key events: every kind of
// edit is taken back to the exact work-file bytes before it and done again to those after.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/status_bar.h"
#include "app/wall_test_fixture.h"
#include "dialogs/slant_dialog.h"
#include "editing/pointer_input.h"

namespace vmd {
namespace {

// Drives the main window through its actions, clicks and keys, then checks that steps in the
// history restore and repeat the state of the document. The fixture builds a wall with known
// measurements and reads back the saved working set and the status text. Some tests compare the
// saved bytes before an edit, after it, after undo and after redo; others look at document fields,
// enabled actions and shown texts. A wall has to be opened before any click, and the command that
// chooses a mode has to come before the clicks meant for it.
class UndoOnWall : public WallFixture {
protected:
    // The wall with the door as reference, an area inside the door and a distance.
    void openMeasuredWall() {
        openActiveWall();
        referenceOnDoor();
        trigger("addArea");
        click({620, 560});
        click({830, 950});
        trigger("measureDistance");
        click({1232, 531});
        click({1456, 549});
        // The counts are exact because later tests build on them: the area is addressed as
        // SpaceList[1], and undoing the one distance must bring the count to 0. A failed ASSERT
        // leaves only this helper, not the test that called it.
        ASSERT_EQ(doc().Plane.SpaceCount, 1);
        ASSERT_EQ(doc().Plane.DistanceCount, 1);
        // It also leaves the distance command chosen, so a test can click two ends right after
        // this helper without triggering anything first.
        trigger("measureDistance");  // what was typed is a step of its own by now
    }

    // One press takes back one step only while no operation is in progress. During an operation
    // the first press is spent on cancelling it.
    void undoKey(int times = 1) {
        for (int i = 0; i < times; ++i) key(Qt::Key_Z, Qt::ControlModifier);
    }
    void redoKey(int times = 1) {
        for (int i = 0; i < times; ++i) key(Qt::Key_Y, Qt::ControlModifier);
    }

    // The bytes of the working set as SaveTemp writes them now.
    QByteArray workingSet() {
        // The save has to come before the reads, or the files would still hold the state of an
        // earlier save.
        EXPECT_TRUE(window->session().SaveWorkingSet(*prompter));
        QByteArray bytes;
        // The bar before each file makes a byte that moves between files show up: contents "a" and
        // "bc" give "|a|bc", while "ab" and "c" give "|ab|c".
        for (int n = 0; n <= 6; ++n) bytes += "|" + readAll(tempFile(QStringLiteral("%1.tmp").arg(n)));
        return bytes;
    }

    QString statusText() { return window->statusBarPanels().panel(2)->text(); }
};

// Answers the next slant dialog with the given angles, as soon as it shows.
void AnswerSlantSoon(const QString& v, const QString& h, int triesLeft = 200) {
    // The timer has to be set before the click that opens the dialog, because that click does not
    // return until the dialog is closed; the timer then fires inside the dialog's own event loop.
    // The angles are captured by value since this function has returned by then. With 200 tries
    // left and 10 ms between them, it gives up after about two seconds.
    QTimer::singleShot(10, [v, h, triesLeft] {
        auto* dialog = qobject_cast<SlantDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (triesLeft > 0) AnswerSlantSoon(v, h, triesLeft - 1);
            else ADD_FAILURE() << "the slant dialog never showed";
            return;
        }
        dialog->slantVBox()->setText(v);
        dialog->slantHBox()->setText(h);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
}

// One row of the table of edits. The edit takes the base fixture because UndoEdits is declared
// only further down; the lambdas cast down to it, which holds because the running test derives
// from UndoEdits.
struct EditCase {
    const char* name;
    int steps;             // undo steps the edit makes
    const char* editName;  // what the status bar names after the last undo
    std::function<void(UndoOnWall&)> edit;
};

// The edits are public because the lambdas call them through an UndoEdits reference, which
// protected access from the derived test class would not allow. They count on the wall that
// openMeasuredWall leaves behind.
class UndoEdits : public UndoOnWall {
public:
    void distanceEdit() {
        trigger("measureDistance");
        click({1240, 600});
        click({1450, 620});
    }
    void chainOfThree() {
        trigger("continuousMode");
        // The command toggles, so this check also proves that the mode was off before.
        ASSERT_TRUE(window->action(QStringLiteral("continuousMode"))->isChecked());
        trigger("measureDistance");
        // Each point after the first closes one distance and begins the next: four points give
        // 1-2, 2-3 and 3-4, hence the three steps in the table.
        for (TDPoint p : {TDPoint{1240, 600}, TDPoint{1450, 620}, TDPoint{1450, 740}, TDPoint{1240, 740}}) click(p);
        key(Qt::Key_Escape);  // the chain ends
    }
    void areaEdit() {
        trigger("subtractArea");
        click({640, 600});
        click({700, 700});
    }
    void deleteArea() {
        trigger("deleteArea");
        // The point lies inside the area from (620, 560) to (830, 950) made by openMeasuredWall,
        // so the click meets that area. The slant and name edits use the same point.
        click({700, 800});
    }
    void dragCorner() {
        trigger("adjustReference");
        // Copied before the clicks, because the drag changes the corner in the document. The first
        // click, 2 pixels off, picks the corner up by nearness; the second puts it down about 12
        // to the right and 9 up.
        const TDPoint corner = doc().base().BasePoint[2];
        click({corner.x + 2, corner.y + 2});
        click({corner.x + 12, corner.y - 9});
    }
    void typeW() {
        NumericEdit* box = window->headerBar().widthBox();
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        type(box, QStringLiteral("950"));
        key(Qt::Key_Return);
        // Return has to end the entry and give up the focus, so that the undo which follows is not
        // pressed in a box still being edited.
        ASSERT_FALSE(box->hasFocus());
    }
    void slant() {
        trigger("setAreaSlant");
        AnswerSlantSoon(QStringLiteral("30"), QStringLiteral("20"));
        click({700, 800});
        // This can be checked right after the click because the click returns only once the dialog
        // has been answered.
        ASSERT_EQ(doc().Plane.SpaceList[1].SlantV, 30);
        // The keyboard back from the dialog, as the desktop gives it.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void name() {
        trigger("renameArea");
        // The answer is queued before the click, since the click itself asks for the name.
        prompter->inputAnswers = {"扉"};
        click({700, 800});
        ASSERT_EQ(doc().Plane.SpaceList[1].Name, "扉");
    }
    void deleteAll() {
        // Queued first, because the command asks for confirmation before it deletes.
        prompter->yesNoAnswers = {true};
        trigger("deleteAllDistances");
        ASSERT_EQ(doc().Plane.DistanceCount, 0);
    }
};

TEST_F(UndoEdits, UndoGivesTheWorkFilesBackExactlyAndRedoDoesTheEditAgain) {
    const EditCase cases[] = {
        {"add distance", 1, "距離計測", [](UndoOnWall& t) { static_cast<UndoEdits&>(t).distanceEdit(); }},
        {"chain of three", 3, "距離計測", [](UndoOnWall& t) { static_cast<UndoEdits&>(t).chainOfThree(); }},
        {"add area", 1, "面積減算", [](UndoOnWall& t) { static_cast<UndoEdits&>(t).areaEdit(); }},
        {"delete area", 1, "面積削除", [](UndoOnWall& t) { static_cast<UndoEdits&>(t).deleteArea(); }},
        {"drag a reference corner", 1, "基準矩形調整", [](UndoOnWall& t) { static_cast<UndoEdits&>(t).dragCorner(); }},
        {"type W", 1, "基準Ｗ入力", [](UndoOnWall& t) { static_cast<UndoEdits&>(t).typeW(); }},
        {"slant", 1, "傾斜設定", [](UndoOnWall& t) { static_cast<UndoEdits&>(t).slant(); }},
        {"name", 1, "名称変更", [](UndoOnWall& t) { static_cast<UndoEdits&>(t).name(); }},
        {"delete all", 1, "距離全削除", [](UndoOnWall& t) { static_cast<UndoEdits&>(t).deleteAll(); }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The wall is set up again for every row, so no edit builds on the one before it.
        openMeasuredWall();
        const QByteArray before = workingSet();
        // Setting up the wall makes steps of its own, so the edit is measured as a difference and
        // not from zero.
        const size_t stepsBefore = window->session().history().UndoCount();
        c.edit(*this);
        const QByteArray after = workingSet();
        // Without this an edit that did nothing would pass, since undo would then compare equal
        // bytes too.
        ASSERT_NE(before, after);
        // For the chain this is stepsBefore + 3. The working set was saved between the edit and
        // this line, so saving must not add a step.
        EXPECT_EQ(window->session().history().UndoCount(), stepsBefore + c.steps);

        undoKey(c.steps);
        EXPECT_EQ(workingSet(), before);
        EXPECT_EQ(statusText(), QStringLiteral("元に戻す: ") + QString::fromUtf8(c.editName));
        // The bytes are those from before the edit, yet the document still counts as changed after
        // an undo.
        EXPECT_EQ(doc().Changed, 1);
        redoKey(c.steps);
        EXPECT_EQ(workingSet(), after);
        EXPECT_EQ(statusText(), QStringLiteral("やり直し: ") + QString::fromUtf8(c.editName));
        // As many redos as undos use up everything that was taken back, so nothing is left to do
        // again.
        EXPECT_FALSE(window->action(QStringLiteral("redo"))->isEnabled());
    }
}

TEST_F(UndoOnWall, ANewEditAfterUndoDropsWhatWasUndone) {
    openMeasuredWall();
    click({1240, 600});
    click({1450, 620});
    undoKey();
    EXPECT_TRUE(window->action(QStringLiteral("redo"))->isEnabled());
    trigger("addArea");
    click({640, 600});
    click({700, 700});
    EXPECT_FALSE(window->action(QStringLiteral("redo"))->isEnabled());
    const QByteArray now = workingSet();
    // With the undone distance dropped, the key must do nothing; the saved bytes show it.
    redoKey();
    EXPECT_EQ(workingSet(), now);
    // Distances: one from the setup, one added and taken back, leaves 1. Areas: one from the setup
    // and the new one make 2.
    EXPECT_EQ(doc().Plane.DistanceCount, 1);
    EXPECT_EQ(doc().Plane.SpaceCount, 2);
}

TEST_F(UndoOnWall, TheFirstUndoDuringAnOperationCancelsOnlyTheOperation) {
    openMeasuredWall();
    click({1240, 600});  // the first end: the band waits for the second
    ASSERT_TRUE(window->pointer().OperationInProgress());
    undoKey();
    EXPECT_FALSE(window->pointer().OperationInProgress());
    EXPECT_EQ(doc().TraceMode, 0);
    EXPECT_EQ(doc().Plane.DistanceCount, 1) << "the distance measured before stays";
    // Cancelling ends the half-made distance but keeps the command chosen.
    EXPECT_EQ(doc().ModeCode, 10);
    // Nothing is in progress now, so this press reaches the history and takes back the distance of
    // the setup.
    undoKey();
    EXPECT_EQ(doc().Plane.DistanceCount, 0);
}

TEST_F(UndoOnWall, TheCommandsAreAtTheTopOfTheEditMenuAndGreyedWhenThereIsNothing) {
    MainWindow& w = openWall();
    const QList<QAction*> items = w.menu(QStringLiteral("editMenu"))->actions();
    // Stops the test before items[0] to items[2] are read from a menu that is too short.
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("undo"));
    EXPECT_EQ(items[0]->text(), QStringLiteral("元に戻す(&U)"));
    EXPECT_EQ(items[1]->objectName(), QStringLiteral("redo"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("やり直し(&Y)"));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[0]->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(items[1]->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled());

    trigger("setReference");
    for (const TDPoint& corner : kDoor) click(corner);
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_EQ(items[0]->statusTip(), QStringLiteral("元に戻す: 基準矩形設定"));
    // Connected after the corners are set, so it counts only restores: one for the undo, two after
    // the redo.
    QSignalSpy restored(&w, &MainWindow::measurementsRestored);
    trigger("undo");
    EXPECT_EQ(restored.count(), 1);
    EXPECT_EQ(doc().base().BaseState, 0);
    // A single undo empties the history, so the clicks that set the corners make one step
    // together.
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isEnabled());
    EXPECT_EQ(items[1]->statusTip(), QStringLiteral("やり直し: 基準矩形設定"));
    trigger("redo");
    EXPECT_EQ(doc().base().BaseState, 1);
    EXPECT_EQ(restored.count(), 2);
}

TEST_F(UndoOnWall, TypingIntoABoxIsOneStepAndUndoWhileTypingTakesTheEntryBack) {
    openMeasuredWall();
    NumericEdit* box = window->headerBar().unitPriceBox();
    box->setFocus();
    type(box, QStringLiteral("1250"));
    // No Return was pressed: the document follows the box while it is being typed into.
    EXPECT_EQ(doc().UnitPriceText, "1250");
    undoKey();  // the focus is still in the box
    // Four typed digits go back to "0" with one press. Box and document are both checked because
    // the two have to agree after a restore.
    EXPECT_EQ(doc().UnitPriceText, "0");
    EXPECT_EQ(box->text(), QStringLiteral("0"));
    redoKey();
    EXPECT_EQ(doc().UnitPriceText, "1250");
    EXPECT_EQ(box->text(), QStringLiteral("1250"));
}

TEST_F(UndoOnWall, ANewPictureStartsWithAnEmptyHistory) {
    openMeasuredWall();
    click({1240, 600});
    click({1450, 620});
    ASSERT_TRUE(window->action(QStringLiteral("undo"))->isEnabled());
    prompter->yesNoAnswers = {false};  // the wall's settings are not kept
    window->LoadFile(makePicture(QStringLiteral("other.jpg"), 640, 480));
    ASSERT_TRUE(window->hasPicture());
    EXPECT_FALSE(window->action(QStringLiteral("undo"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("redo"))->isEnabled());
    const QByteArray now = workingSet();
    // On an empty history the key must leave the new picture's working set as it is.
    undoKey();
    EXPECT_EQ(workingSet(), now);
}

TEST_F(UndoOnWall, AnEditOfPlaneTwoIsUndoneWhilePlaneOneIsShown) {
    openActiveWall();
    trigger("settingMenu4");
    trigger("setReference");
    // The first two points are the edge at x = 700 that both planes share; the next pair closes
    // one side at x = 400 and the last pair the other at x = 1000.
    const TDPoint six[] = {{700, 400}, {700, 1000}, {400, 450}, {400, 950}, {1000, 450}, {1000, 950}};
    for (const TDPoint& p : six) click(p);
    ASSERT_EQ(doc().CurrentPlane, 1);
    trigger("switchPlane");
    ASSERT_EQ(doc().CurrentPlane, 2);
    trigger("measureDistance");
    const QByteArray before = workingSet();
    // Read after workingSet, which has just written the file; the comparison at the end keeps the
    // same order.
    const QByteArray plane2Before = readAll(tempFile(QStringLiteral("5.tmp")));
    click({750, 600});
    click({950, 600});
    ASSERT_EQ(doc().Plane.DistanceCount, 1);
    trigger("switchPlane");
    ASSERT_EQ(doc().CurrentPlane, 1);

    // Switching the plane is no step of its own: this one press, made after the switch, takes back
    // the distance.
    undoKey();
    EXPECT_EQ(doc().CurrentPlane, 2) << "the plane of the edit is shown";
    EXPECT_EQ(doc().Plane.DistanceCount, 0);
    EXPECT_EQ(workingSet(), before);
    EXPECT_EQ(readAll(tempFile(QStringLiteral("5.tmp"))), plane2Before);
}

TEST_F(UndoOnWall, EscLeavesNoTraceOfAPolygonOfFourCornersAndTheNextClickStartsAfresh) {
    openMeasuredWall();
    trigger("polygonMode");
    trigger("addArea");
    // Taken after the mode and the command are chosen, so only the outline can make a difference.
    const QByteArray before = workingSet();
    for (TDPoint p : {TDPoint{640, 600}, TDPoint{760, 610}, TDPoint{770, 760}, TDPoint{650, 770}}) click(p);
    ASSERT_EQ(doc().OperationStep, 4);
    key(Qt::Key_Escape);
    EXPECT_EQ(doc().OperationStep, 0);
    EXPECT_EQ(doc().TraceMode, 0);
    EXPECT_EQ(doc().Plane.SpaceCount, 1);
    EXPECT_EQ(workingSet(), before);
    EXPECT_FALSE(window->pointer().band().FigureShown());

    click({660, 620});
    EXPECT_EQ(doc().OperationStep, 1);
    // The first corner is stored at index 1. The expected point is converted through the view as
    // well, to match what a click there yields.
    EXPECT_EQ(doc().InputPoints[1], imagePoint(at({660, 620})));

    // Esc cancels the new outline; once more, with nothing in progress, it does nothing.
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_EQ(doc().ModeCode, 15);
    EXPECT_EQ(workingSet(), before);
}

// After a step taken back or done again the result line shows an item, as after an edit:
// the one the step was made on, or, when that is gone, the one chosen before it.
TEST_F(UndoOnWall, TheResultLineShowsWhatIsChosenAfterTheStep) {
    MainWindow& w = openActiveWall();
    referenceOnDoor();
    QLineEdit* line = w.headerBar().resultLine();
    trigger("measureDistance");
    click(kWindow[0]);
    click(kWindow[1]);
    const QString first = line->text();
    click(kWindow[1]);
    click(kWindow[2]);
    const QString second = line->text();
    ASSERT_TRUE(first.startsWith(QStringLiteral("長さ=")));
    // The two texts have to differ, or the checks below could not tell which distance is shown.
    ASSERT_NE(first, second);

    undoKey();
    EXPECT_EQ(line->text(), first) << "the distance before the one taken back";
    redoKey();
    EXPECT_EQ(line->text(), second);

    // An end of the first distance moved: taken back, the first is still the one shown.
    trigger("adjustDistance");
    // This end belongs to the first distance alone, while kWindow[1] is shared by both, so the
    // click can only mean distance 1.
    click(kWindow[0]);
    click({kWindow[0].x - 30, kWindow[0].y});
    ASSERT_EQ(doc().SelDistanceNo, 1);
    const QString moved = line->text();
    undoKey();
    EXPECT_EQ(doc().SelDistanceNo, 1);
    EXPECT_EQ(line->text(), first);
    redoKey();
    EXPECT_EQ(line->text(), moved);

    // Areas: the summary with the area chosen.
    trigger("addArea");
    click({620, 560});
    click({830, 950});
    // Kept before the second area is added; undoing that one must bring back this same text.
    const QString oneArea = line->text();
    click({1250, 560});
    click({1420, 740});
    undoKey();
    EXPECT_EQ(line->text(), oneArea);
}

// The group of new items is no part of the work files, but choosing it is taken back too.
TEST_F(UndoOnWall, TheGroupOfNewItemsIsTakenBack) {
    openMeasuredWall();
    trigger("groupMenu3");
    ASSERT_EQ(doc().CurrentGroup, 3);
    undoKey();
    EXPECT_EQ(doc().CurrentGroup, 0);
    // The checked menu item has to follow the restored group, not only the number in the document.
    EXPECT_TRUE(window->action(QStringLiteral("groupMenu0"))->isChecked());
    EXPECT_EQ(statusText(), QStringLiteral("元に戻す: グループ切換"));
    redoKey();
    EXPECT_EQ(doc().CurrentGroup, 3);
    EXPECT_TRUE(window->action(QStringLiteral("groupMenu3"))->isChecked());
}

}  // namespace
}  // namespace vmd
