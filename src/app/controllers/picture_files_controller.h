#pragma once
// Picture files and the session: the open command, the recent files, opening a picture
// (a dropped one, one given at start, a saved range or scan), keeping the measurements
// when another picture is opened or the program closes, and the error file.
#include <QObject>
#include <functional>

namespace vmd {

class CommandTable;
class EffectsController;
class ImageView;
class MainStatusBar;
class ModeDisplay;
class SizeBoxesController;
class WorkSession;
class ZoomController;
struct AppPaths;
struct AppSettings;
struct ShownPicture;

class PictureFilesController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        EffectsController& effects;
        SizeBoxesController& sizeBoxes;
        ImageView& view;
        ZoomController& zoom;
        MainStatusBar& status;
    };
    PictureFilesController(WorkSession& session, AppSettings& settings, const AppPaths& paths, ShownPicture& picture,
                           Parts parts, QObject* parent);
    // Runs before each picture is opened (the laser-meter file is offered then).
    void setBeforeOpening(std::function<void()> hook) { beforeOpening_ = std::move(hook); }

    void LoadFile(const QString& path);
    void fileMenuOpening();
    // The close sequence: settings file, work files of the shown picture, old work
    // files, error file. Runs once.
    void closeAll();

signals:
    // A picture was opened: the title and the pan window follow.
    void pictureOpened();

private:
    void openPicture();
    void openRecentFile(int n);
    void finishOpening();
    void writeErrorFile() const;

    WorkSession& session_;
    AppSettings& settings_;
    const AppPaths& paths_;
    ShownPicture& picture_;
    Parts parts_;
    std::function<void()> beforeOpening_;
    bool closed_ = false;
};

}  // namespace vmd
