#pragma once
// The main window MainWindow: owns the session (the measurement document and its work
// files), the settings, the pictures and the prompter; builds the menus, the header
// bar, the tool panel, the picture view and the status bar; runs start-up, picture
// opening and the close sequence.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/app_paths.h"
#include "app/gui_prompter.h"
#include "app/version.h"
#include "dialogs/desktop_open.h"
#include "document/app_settings.h"
#include "document/document.h"
#include "document/work_session.h"
#include "editing/pointer_host.h"
#include "geometry/calibration.h"
#include "geometry/number_format.h"
#include "imaging/picture.h"
#include "imaging/picture_file_name.h"
#include "imaging/scan_settings.h"

class QAction;
class QMenu;
class QPainter;

namespace vmd {

class HeaderBar;
class ImageView;
class KeyboardPlacement;
class Loupe;
class MeasureListPanel;
class MainStatusBar;
class MainWindowPointerHost;
class NumericEdit;
class PanWindow;
class PointerInput;
class SplashWindow;
class LaserMeterList;
class NameDialog;
class ToolPanel;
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

    Document& document() { return doc_; }
    WorkSession& session() { return session_; }
    AppSettings& settings() { return settings_; }
    const AppPaths& paths() const { return paths_; }
    GuiPrompter& prompter() { return *prompter_; }
    void setPrompter(std::unique_ptr<GuiPrompter> prompter) { prompter_ = std::move(prompter); }
    // How files are handed to the desktop (tests put in their own).
    void setDesktopOpener(DesktopOpener open) { desktopOpen_ = std::move(open); }
    ImageView& imageView() { return *view_; }
    ZoomController& zoom() { return *zoom_; }
    PanWindow& panWindow() { return *pan_; }
    HeaderBar& headerBar() { return *header_; }
    ToolPanel& toolPanel() { return *toolPanel_; }
    MainStatusBar& statusBarPanels() { return *status_; }
    PointerInput& pointer() { return *pointer_; }
    NameDialog& nameDialog() { return *nameDialog_; }
    LaserMeterList& laserMeterList() { return *laserMeterList_; }
    Loupe& loupe() { return *loupe_; }
    KeyboardPlacement& keyboardPlacement() { return *placement_; }
    MeasureListPanel& measureList() { return *measureList_; }
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    bool hasPicture() const { return !image_.isNull(); }
    const Picture& sourcePicture() const { return sourceImage_; }
    bool splashShowing() const;

    // Opens a picture file (the open command, the recent files, a dropped file).
    void LoadFile(const QString& path);
    // Image range (mode 24): cuts the range between two image corners out of the shown
    // picture, offers it for saving and opens the saved file (main_window_effects.cpp).
    void cutImageRange(TPoint corner1, TPoint corner2);
    // The only way the mode changes: pointer input ends the operation in progress and
    // sets the mode, then the window shows it (showMode).
    void setMode(Mode mode);
    // Shows the mode just set: guidance, result line, unit label, marks, enabling, cursor.
    void showMode();
    void updateWindowTitle();
    void updatePanWindow();
    // Guidance of the current mode and its progress in the third status-bar panel.
    void showGuidance();
    // Rebuilds the result line resultLine from the document.
    void updateResultLine();
    // Shows the current plane; after a plane swap the W and H boxes show its lengths.
    void showPlane();
    // What the overlays are drawn with: the settings, the view switches, polygon mode.
    OverlayState overlayState() const;
    // What pointer input is told with each event: the view's mapping and size, the
    // switches and the band colours.
    PointerContext pointerContext() const;

    // Runs a handler at the boundary of the event loop: an error is shown once with its
    // own text and the program goes on.
    void runGuarded(const std::function<void()>& handler);

    // Command handlers.
    void openPicture();
    void fileMenuOpening();
    void openRecentFile(int n);
    void quitProgram();
    void exportPdf();
    void printPicture();
    void openSettings();
    void sizeBoxChanged();
    // Scanner acquisition (main_window_scan.cpp). What each scan asks of the device;
    // tests choose the test device's feeder with it.
    void scanPicture();
    void setScanSettings(const ScanSettings& settings) { scanSettings_ = settings; }

    // A completed edit, kept for undo under its name (EditDone through the pointer host).
    void recordEdit(const std::string& name);
    // The tip for an item at a view position: its value with its ±; empty when no shown
    // item is there. Rich text in the warning colour for items far from the reference.
    QString spreadTipAt(QPoint viewPos) const;

signals:
    // Undo or redo replaced the measurements; whatever shows them besides the picture
    // follows from here (the picture itself is already repainted).
    void measurementsRestored();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void setUp(const StartupOptions& options);
    void buildWindow();
    void bindCommands();
    // frameName: the handler's name on the error trail; nullptr for a handler without one.
    void bind(const QString& name, const char* frameName, std::function<void()> handler);
    // Runs the handler bound to a command, under its name on the error trail.
    void runCommand(const QString& name);
    void bindToolButtons();
    void bindSizeBoxes();
    void bindViewEvents();
    void bindView();
    void onActivated();
    void startupTimerFired();
    void placePanWindow();
    void hidePanWindow();

    // Picture opening and closing.
    void finishOpening();
    void runCloseSequence();
    void writeErrorFile() const;

    // Mode and view commands.
    void applyEnabling();
    void setCommandCursor(Mode mode);
    void zoomIn();
    void zoomOut();
    void switchToggled(const QString& actionName, const QString& checkName, bool fromMenu);
    void repaintView();
    void statusBarDoubleClicked(Qt::KeyboardModifiers modifiers);

    // Edit-menu commands (main_window_edit_commands.cpp).
    void bindEditCommands();
    void enterMode(Mode mode, const char* viewSwitch);
    bool askYesNo(const char* text);
    void resetAll();
    void setReference();
    void adjustReference();
    void setCrossLine();
    void switchPlane();
    void adjustBaseLines();
    void adjustMeasurementBase();
    void deleteAllDistances();
    void enterAreaMode(const QString& senderName);
    void deleteAllAreas();

    // The ± of measured values: the status-bar panel, tool tips and right-click tips on
    // items, the length check (main_window_uncertainty.cpp).
    void bindUncertainty();
    void showUncertainty();
    void checkLength();

    // Settings dialog, Help menu, laser-meter list (main_window_help.cpp).
    void bindHelpCommands();
    void importLaserMeterFile();
    void offerLaserMeterLength(NumericEdit* box, const QString& buttonName);

    // CSV and SD exports (main_window_export.cpp).
    void bindExportCommands();
    void exportCsv();
    void exportSd();

    // Settings and groups (main_window_settings.cpp).
    void bindSettingCommands();
    void chooseSetting(const QString& senderName);
    void settingComboChanged(int index);
    void showSetting();
    void chooseGroup(const QString& senderName);
    void groupChoiceClicked(int index);

    // Image processing and the image range (main_window_effects.cpp).
    void bindEffectCommands();
    void editImageEffects();
    void startImageRange();
    // Rebuilds the shown picture from the loaded one with the document's settings.
    void Effect();
    // After a setting was read: rebuilds the shown picture when it was not made from
    // the loaded picture with the document's settings.
    void showEffects();
    void showPicture(const Picture& picture, const TEffectSettings& madeWith);
    // The save dialog of a picture the program made (a range, a scanned page): the first
    // free stem_n proposed in ImageFolder, the type chosen deciding format and extension.
    // Nothing when the user cancels or will not write over a file.
    struct PictureFileChoice {
        QString file;
        PictureType type;
    };
    std::optional<PictureFileChoice> askPictureFile(const QString& caption, const QString& stem);

    // Scanner acquisition (main_window_scan.cpp).
    void bindScanCommands();
    // Offers one scanned page for saving; the last page saved is opened after the run.
    void saveScannedPage(const Picture& page);

    // The overlays after each paint of the picture; a failure is reported once.
    void paintOverlays(QPainter& painter, const ViewMapping& view);
    void reportPaintFailure(const std::string& text);

    // The W, H and unit-price boxes show the document's texts.
    void syncSizeBoxes();

    // Loupe, keyboard placement and the list of measurements (main_window_loupe.cpp,
    // main_window_measure_list.cpp): built before the settings are read, shown as the
    // settings say after.
    void buildViewExtras();
    void applyViewExtras();
    void bindLoupe();
    void paintLoupe(QPainter& painter, const ViewMapping& view);
    void bindMeasureList();
    void chooseListedItem(bool distance, int index);
    void bringIntoView(const std::vector<TDPoint>& points);
    // Undo, redo and cancelling the operation in progress (main_window_undo.cpp).
    void bindUndoCommands();
    void undo();
    void redo();
    void showRestored(const QString& statusText);
    // Enables undo and redo and names their steps; undo also cancels an operation in progress.
    void updateUndoCommands();
    // The text typed into a box so far becomes one step (Enter, Tab, the focus leaving
    // the box, or a command).
    void finishEntry();

    ProgramVersion version_;
    AppPaths paths_;
    AppSettings settings_;
    WorkSession session_;  // the document and its working set
    Document& doc_;
    RegionalFormats formats_;
    std::unique_ptr<GuiPrompter> prompter_;
    Picture image_;        // the picture shown
    Picture sourceImage_;  // the picture as loaded
    // What the shown picture was made from: the loaded picture (by its cache key) and
    // the image-processing settings applied to it.
    qint64 shownFrom_ = 0;
    TEffectSettings shownEffects_;
    ScanSettings scanSettings_;
    QString lastScannedFile_;  // the page saved last in the scan run; empty when none was kept

    HeaderBar* header_ = nullptr;
    ToolPanel* toolPanel_ = nullptr;
    ImageView* view_ = nullptr;
    ZoomController* zoom_ = nullptr;
    PanWindow* pan_ = nullptr;
    MainStatusBar* status_ = nullptr;

    std::unique_ptr<MainWindowPointerHost> pointerHost_;
    std::unique_ptr<PointerInput> pointer_;
    NameDialog* nameDialog_ = nullptr;  // lives as long as the program
    LaserMeterList* laserMeterList_ = nullptr;   // lives as long as the program
    std::unique_ptr<Loupe> loupe_;
    KeyboardPlacement* placement_ = nullptr;
    MeasureListPanel* measureList_ = nullptr;
    DesktopOpener desktopOpen_ = OpenWithDesktop;

    struct Command {
        const char* frameName = nullptr;
        std::function<void()> handler;
    };
    QHash<QString, Command> commands_;  // the handler of each bound menu command
    QSet<QString> built_;  // commands and controls whose handlers exist; the others stay disabled
    QString senderButton_; // the tool button whose click is being routed, empty for the menu
    std::string lastShownError_;  // the error text the user saw last
    QTimer startupTimer_;
    QPointer<SplashWindow> splash_;
    bool activated_ = false;
    bool closed_ = false;
    bool syncingBoxes_ = false;
    const char* entryName_ = nullptr;  // the box entry being typed, one step once finished
    bool typing_ = false;              // a key of the entry is being handled
};

}  // namespace vmd
