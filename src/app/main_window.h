#pragma once
// The main window: builds the menus, the header bar, the tool panel, the picture view
// and the status bar; creates the feature controllers (app/controllers) and wires them;
// runs start-up with its splash and hands the close to the picture files. It holds no
// feature logic of its own: see docs/ARCHITECTURE.md for where each command lives.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "app/app_paths.h"
#include "app/controllers/command_table.h"
#include "app/controllers/shown_picture.h"
#include "app/gui_prompter.h"
#include "app/version.h"
#include "dialogs/desktop_open.h"
#include "document/app_settings.h"
#include "document/work_session.h"
#include "editing/pointer_host.h"
#include "geometry/number_format.h"
#include "imaging/scan_settings.h"

class QAction;
class QMenu;
class QScrollArea;

namespace vmd {

class EffectsController;
class HeaderBar;
class ImageView;
class KeyboardPlacement;
class LaserMeterList;
class LaserMeterController;
class Loupe;
class LoupeController;
class CornerSnapController;
class LensController;
class MainStatusBar;
class MeasureListController;
class MeasureListPanel;
class ModeDisplay;
class NameDialog;
class PanWindow;
class PictureFilesController;
class PointerInput;
class HelpController;
class ScanController;
class ViewCommandsController;
class SplashWindow;
class SpreadController;
class ToolPanel;
class ToolPanelController;
class UndoController;
class ZoomController;
struct OverlayState;

struct StartupOptions {
    QString exeFolder;   // folder of the program file
    QString dataFolder;  // empty: the program's folder when writable, else the user's data location
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const StartupOptions& options, QWidget* parent = nullptr);
    ~MainWindow() override;

    // What tests and main() reach: the session, the settings, the parts of the window.
    Document& document() { return session_.document(); }
    WorkSession& session() { return session_; }
    AppSettings& settings() { return settings_; }
    const AppPaths& paths() const { return paths_; }
    GuiPrompter& prompter() { return *prompter_; }
    void setPrompter(std::unique_ptr<GuiPrompter> prompter);
    // How files are handed to the desktop (tests put in their own).
    void setDesktopOpener(DesktopOpener open) { desktopOpen_ = std::move(open); }
    void setScanSettings(const ScanSettings& settings);
    ImageView& imageView() { return *view_; }
    ZoomController& zoom() { return *zoom_; }
    PanWindow& panWindow() { return *pan_; }
    HeaderBar& headerBar() { return *header_; }
    ToolPanel& toolPanel() { return *toolPanel_; }
    MainStatusBar& statusBarPanels() { return *status_; }
    PointerInput& pointer() { return *pointer_; }
    NameDialog& nameDialog() { return *nameDialog_; }
    LaserMeterList& laserMeterList();
    Loupe& loupe();
    KeyboardPlacement& keyboardPlacement();
    CornerSnapController& cornerSnap() { return *cornerSnap_; }
    MeasureListPanel& measureList();
    QAction* action(const QString& name) const { return commands_.action(name); }
    QMenu* menu(const QString& name) const { return commands_.menu(name); }
    bool hasPicture() const { return picture_.has(); }
    const Picture& sourcePicture() const { return picture_.loaded; }
    bool splashShowing() const;

    // Opens a picture file (the open command, the recent files, a dropped file).
    void LoadFile(const QString& path);
    void fileMenuOpening();
    void cutImageRange(TPoint corner1, TPoint corner2);
    void setMode(Mode mode);
    void showGuidance();
    void updateResultLine();
    OverlayState overlayState() const;
    QString spreadTipAt(QPoint viewPos) const;
    // Runs a handler at the boundary of the event loop: an error is shown once with its
    // own text and the program goes on.
    void runGuarded(const std::function<void()>& handler) { commands_.runGuarded(handler); }

signals:
    // Undo or redo replaced the measurements.
    void measurementsRestored();

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildWidgets();
    void createControllers();
    void wireControllers();
    void setUp(const StartupOptions& options);
    void onActivated();
    void startupTimerFired();
    void updateWindowTitle();
    void placePanWindow();
    void updatePanWindow();
    void hidePanWindow();
    // Where a file dialog starts when its remembered folder cannot be used.
    QString fallbackFolder() const;
    QString currentPictureFile() const;

    ProgramVersion version_;
    AppPaths paths_;
    AppSettings settings_;
    WorkSession session_;  // the document and its working set
    RegionalFormats formats_;
    std::unique_ptr<GuiPrompter> prompter_;
    DesktopOpener desktopOpen_ = OpenWithDesktop;
    // The file name of the picture shown, as the document holds it.
    const std::string& pictureFile_ = session_.document().ImageFileName;
    ShownPicture picture_;
    CommandTable commands_;

    HeaderBar* header_ = nullptr;
    ToolPanel* toolPanel_ = nullptr;
    QScrollArea* toolScroll_ = nullptr;  // holds the tool panel
    ImageView* view_ = nullptr;
    ZoomController* zoom_ = nullptr;
    PanWindow* pan_ = nullptr;
    MainStatusBar* status_ = nullptr;
    NameDialog* nameDialog_ = nullptr;  // lives as long as the window

    // Declared last, so they go before the members they use; the widgets they listen to
    // outlive them.
    std::unique_ptr<ModeDisplay> display_;
    std::unique_ptr<UndoController> undo_;
    std::unique_ptr<PointerHost> pointerHost_;
    std::unique_ptr<PointerInput> pointer_;
    std::vector<std::unique_ptr<QObject>> controllers_;
    EffectsController* effects_ = nullptr;
    PictureFilesController* files_ = nullptr;
    LaserMeterController* laserMeter_ = nullptr;
    LoupeController* loupe_ = nullptr;
    CornerSnapController* cornerSnap_ = nullptr;
    LensController* lens_ = nullptr;
    MeasureListController* measureList_ = nullptr;
    ScanController* scan_ = nullptr;
    HelpController* help_ = nullptr;
    ViewCommandsController* viewCommands_ = nullptr;
    SpreadController* spread_ = nullptr;
    ToolPanelController* tools_ = nullptr;

    QTimer startupTimer_;
    QPointer<SplashWindow> splash_;
    bool activated_ = false;
};

}  // namespace vmd
