#pragma once
// Lens correction of the picture shown: when a profile in the data folder's lenses/ fits
// the camera that took it and no choice is kept with its measurements, the user is asked
// once whether to apply it; the choice is kept with the measurements. The status bar
// names the lens while it corrects the values; 編集 → レンズ補正を適用 changes the choice
// later, as an edit that undo takes back. ﾌｧｲﾙ → レンズ補正の作成 makes a profile from
// photos of a printed chessboard.
#include <QObject>

class QLabel;

namespace vmd {

class CommandTable;
class MainStatusBar;
class ModeDisplay;
class UndoController;
class WorkSession;
struct AppPaths;

class LensController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        MainStatusBar& status;
        UndoController& undo;
    };
    LensController(WorkSession& session, const AppPaths& paths, Parts parts, QObject* parent);

    // After a picture was opened: asks when a profile fits and nothing was chosen yet.
    void pictureOpened();
    // The status bar follows the choice of the setting shown.
    void showState();
    // ﾌｧｲﾙ → レンズ補正の作成: the calibration dialog.
    void makeProfile();
    // 編集 → レンズ補正を適用: the other choice about the profile the picture was asked about.
    void toggleLens();

private:
    WorkSession& session_;
    const AppPaths& paths_;
    Parts parts_;
    QLabel* panel_;
};

}  // namespace vmd
