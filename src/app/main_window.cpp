/*
 * Builds the window in four stages run by the constructor: widgets, then the controllers that hold
 * the features, then the connections between controllers, and last the settings, folders and
 * starting size. The stages cannot be swapped, because controllers are given the widgets and the
 * connections need the controllers. The controllers work on the session's document and on the
 * picture record and command table held by the window. Calls from outside pass through short
 * forwarding methods to the controller concerned. After start-up, window events drive only the
 * splash, the pan window and the closing of the files.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <ctime>

#include "app/controllers/corner_snap_controller.h"
#include "app/controllers/lens_controller.h"
#include "app/controllers/edit_commands_controller.h"
#include "app/controllers/effects_controller.h"
#include "app/controllers/export_controller.h"
#include "app/controllers/rectify_controller.h"
#include "app/controllers/help_controller.h"
#include "app/controllers/laser_meter_controller.h"
#include "app/controllers/loupe_controller.h"
#include "app/controllers/measure_list_controller.h"
#include "app/controllers/mode_display.h"
#include "app/controllers/picture_files_controller.h"
#include "app/controllers/picture_input_controller.h"
#include "app/controllers/report_controller.h"
#include "app/controllers/scan_controller.h"
#include "app/controllers/setting_controller.h"
#include "app/controllers/size_boxes_controller.h"
#include "app/controllers/spread_controller.h"
#include "app/controllers/tool_panel_controller.h"
#include "app/controllers/undo_controller.h"
#include "app/controllers/view_commands_controller.h"
#include "app/controllers/window_pointer_host.h"
#include "app/header_bar.h"
#include "app/menu_bar.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "dialogs/name_dialog.h"
#include "dialogs/splash_window.h"
#include "document/atomic_file.h"
#include "editing/pan_window.h"
#include "editing/pointer_input.h"
#include "editing/zoom.h"
#include "geometry/error_trail.h"
#include "imaging/regional_formats_qt.h"
#include "view/image_view.h"
#include "view/overlay/overlay_state.h"

namespace vmd {

namespace {

// Pixels, for width and height alike. It is also the floor for the starting size in setUp.
constexpr int kMinimumWindowSize = 400;
// Counted from the first activation of the window, not from its construction.
constexpr int kSplashMilliseconds = 1000;

}  // namespace

// The command table gets a function that looks up prompter_ at each call instead of a reference to
// the prompter, so a prompter put in later by setPrompter is the one it finds.
MainWindow::MainWindow(const StartupOptions& options, QWidget* parent)
    : QMainWindow(parent), version_(CompiledVersion()), formats_(SystemRegionalFormats()),
      prompter_(std::make_unique<QtPrompter>(this)), commands_(*this, [this]() -> GuiPrompter& { return *prompter_; }) {
    setObjectName(QStringLiteral("F001"));
    prompter_->setFallbackFolder([this] { return fallbackFolder(); });
    buildWidgets();
    createControllers();
    wireControllers();
    setUp(options);
    // The settings file is read only in setUp, after the controllers were built. These three are
    // therefore told to apply the settings once they are loaded; calling them earlier would apply
    // the values settings_ had before.
    loupe_->applySettings();
    cornerSnap_->applySettings();
    measureList_->applySettings();
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
MainWindow::~MainWindow() = default;

void MainWindow::buildWidgets() {
    BuildMenuBar(*this);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new HeaderBar(central);
    column->addWidget(header_);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The buttons keep their places; when the list of measurements below takes the room,
    // the panel scrolls instead of holding the window's height.
    toolScroll_ = new QScrollArea(central);
    toolScroll_->setObjectName(QStringLiteral("toolPanelScroll"));
    toolScroll_->setFrameShape(QFrame::NoFrame);
    // fitWidth makes the area as wide as the panel needs, so there is nothing to scroll sideways.
    toolScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolScroll_->setWidgetResizable(true);
    toolPanel_ = new ToolPanel(toolScroll_);
    toolScroll_->setWidget(toolPanel_);
    const auto fitWidth = [this] {
        const QScrollBar* bar = toolScroll_->verticalScrollBar();
        // A maximum above 0 means the panel is taller than the space it has, so a vertical bar
        // appears and needs room of its own. With a panel 120 wide and a bar of 16, the area is
        // 136 wide while the bar is needed and 120 otherwise.
        toolScroll_->setFixedWidth(toolPanel_->width() + (bar->maximum() > 0 ? bar->sizeHint().width() : 0));
    };
    // Sets a width at once, since rangeChanged only fires when the range next changes, for
    // instance when the window gets lower.
    fitWidth();
    connect(toolScroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, fitWidth);
    row->addWidget(toolScroll_);
    view_ = new ImageView(central);
    view_->setObjectName(QStringLiteral("pictureView"));
    // The stretch of 1 gives the picture all the width the tool panel leaves over.
    row->addWidget(view_, 1);
    column->addLayout(row, 1);
    setCentralWidget(central);

    status_ = new MainStatusBar(this);
    setStatusBar(status_);
    zoom_ = new ZoomController(*view_, this);
    pan_ = new PanWindow(*view_, this);
    nameDialog_ = new NameDialog(this);
    // Only prepared here; onActivated starts it.
    startupTimer_.setSingleShot(true);
    startupTimer_.setInterval(kSplashMilliseconds);
    connect(&startupTimer_, &QTimer::timeout, this, [this] { runGuarded([this] { startupTimerFired(); }); });
}

// The order matters where two controllers listen to the same event: the ± tip of a right
// click comes after pointer input has carried the click out.
void MainWindow::createControllers() {
    // This reference and pictureFile_ both stay bound to the session's document object. The
    // session must keep that same object for the life of the window and change its contents, not
    // replace it.
    Document& doc = session_.document();
    display_ = std::make_unique<ModeDisplay>(doc, settings_, formats_, picture_,
                                             ModeDisplay::Parts{commands_, *header_, *toolPanel_, *view_, *status_}, nullptr);
    undo_ = std::make_unique<UndoController>(session_, commands_, *display_, *status_, picture_, nullptr);
    auto* sizeBoxes = new SizeBoxesController(doc, commands_, *header_, *display_, *undo_, nullptr);
    // The lambda captures through a local reference, which binds it to the document itself, so it
    // stays valid after this method returns.
    effects_ = new EffectsController({doc.EffectSettings, pictureFile_, [&doc] { doc.MarkChanged(); }}, settings_,
                                     picture_, {commands_, *display_, *view_, *status_}, nullptr);
    pointerHost_ = std::make_unique<WindowPointerHost>(WindowPointerHost::Parts{
        commands_, *display_, *undo_, *effects_, *header_, *view_, *status_, *nameDialog_});
    pointer_ = std::make_unique<PointerInput>(doc, *pointerHost_, *zoom_);
    // These three calls close a circle: the pointer input needs its host, and the host needs the
    // display and undo objects, which in turn need the pointer input. They are built without it
    // and get it here, before any event can reach them.
    display_->setPointer(*pointer_);
    undo_->setPointer(*pointer_);
    sizeBoxes->setPointerHost(*pointerHost_);

    // Must exist before the corner snapping and the picture input, which both take a reference to
    // it.
    loupe_ = new LoupeController(doc, settings_, {commands_, *display_, *view_, *pointer_}, nullptr);
    cornerSnap_ = new CornerSnapController(doc, settings_, picture_, {commands_, *pointer_, *loupe_}, nullptr);
    measureList_ = new MeasureListController(doc, settings_, formats_, picture_,
                                             {commands_, *display_, *view_, *zoom_, *pointerHost_}, *this);
    files_ = new PictureFilesController(session_, settings_, paths_, picture_,
                                        {commands_, *display_, *effects_, *sizeBoxes, *view_, *zoom_, *status_}, nullptr);
    laserMeter_ = new LaserMeterController(settings_, {commands_, *display_, *header_, *toolPanel_}, nullptr);
    scan_ = new ScanController(settings_, commands_, *status_, nullptr);
    help_ = new HelpController(settings_, paths_, version_, commands_, desktopOpen_, nullptr);
    viewCommands_ = new ViewCommandsController(doc, {commands_, *display_, *view_, *zoom_, *status_}, nullptr);
    tools_ = new ToolPanelController(commands_, *display_, *toolPanel_, nullptr);
    // From here the vector owns the controllers; members such as effects_ and files_ only point at
    // them and must not be deleted. A vector promises no order for destroying its elements, so a
    // controller's destructor must not count on another controller still being there.
    controllers_.emplace_back(sizeBoxes);
    controllers_.emplace_back(effects_);
    controllers_.emplace_back(loupe_);
    controllers_.emplace_back(cornerSnap_);
    controllers_.emplace_back(measureList_);
    controllers_.emplace_back(files_);
    controllers_.emplace_back(laserMeter_);
    controllers_.emplace_back(scan_);
    controllers_.emplace_back(help_);
    controllers_.emplace_back(viewCommands_);
    controllers_.emplace_back(tools_);
    controllers_.emplace_back(new ExportController(doc, settings_, commands_, nullptr));
    controllers_.emplace_back(new RectifyController(doc, settings_, picture_, commands_, nullptr));
    controllers_.emplace_back(
        new ReportController(doc, settings_, formats_, picture_, {commands_, *display_, *status_, desktopOpen_}, nullptr));
    controllers_.emplace_back(new EditCommandsController(
        doc, settings_, {commands_, *display_, *toolPanel_, *pointer_, *pointerHost_}, nullptr));
    controllers_.emplace_back(
        new SettingController(session_, {commands_, *display_, *effects_, *undo_, *toolPanel_, *pointer_}, nullptr));
    controllers_.emplace_back(
        new PictureInputController(doc, picture_, {commands_, *display_, *view_, *pointer_, *loupe_}, nullptr));
    lens_ = new LensController(session_, paths_, {commands_, *display_, *status_, *undo_}, nullptr);
    controllers_.emplace_back(lens_);
    // Built after the picture input on purpose. Qt runs the slots of a signal in the order they
    // were connected, so moving this up would let the tip act before the click has been carried
    // out.
    spread_ = new SpreadController(doc, settings_, formats_, picture_, {commands_, *display_, *view_, *status_}, nullptr);
    controllers_.emplace_back(spread_);
    // Goes through close(), so that leaving by the menu runs closeEvent just as closing the window
    // does.
    commands_.bind(QStringLiteral("quit"), "mnExitClick", [this] { close(); });
    tools_->finishBinding();
}

void MainWindow::wireControllers() {
    // One opener for the three controllers that produce or name a file, so their pictures take the
    // same path as any other opened picture.
    const auto open = [this](const QString& file) { LoadFile(file); };
    effects_->setOpener(open);
    scan_->setOpener(open);
    viewCommands_->setOpener(open);
    files_->setBeforeOpening([this] { laserMeter_->offerImport(); });
    // The title is rebuilt here because it contains the picture's file name.
    connect(files_, &PictureFilesController::pictureOpened, this, [this] {
        updatePanWindow();
        updateWindowTitle();
        lens_->pictureOpened();
    });
    // The edit may have switched the pan window or the tool panel on or off, so both are set again
    // from the settings before the view is repainted.
    connect(help_, &HelpController::settingsEdited, this, [this] {
        updatePanWindow();
        toolScroll_->setVisible(settings_.ShortCutButtonFlag);
        display_->repaintView();
    });
    // The list follows every completed edit without listening to repaints, which
    // zooming and panning cause by the dozen.
    connect(undo_.get(), &UndoController::editCompleted, this, [this] { measureList_->scheduleRefresh(); });
    // Besides refreshing the list, this passes the event on as the window's own signal, so outside
    // listeners need not know the undo controller.
    connect(undo_.get(), &UndoController::measurementsRestored, this, [this] {
        measureList_->scheduleRefresh();
        emit measurementsRestored();
    });
    // The pan window is hidden while another application is in front. On return it goes through
    // updatePanWindow, so it stays hidden if the settings have it switched off.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) runGuarded([this] { updatePanWindow(); });
        else hidePanWindow();
    });
}

void MainWindow::setUp(const StartupOptions& options) {
    ErrorFrame frame("FormCreate");
    activated_ = false;
    // Comes first because the clean-up, the session's temporary folder and the settings file below
    // all take their places from these paths.
    paths_ = ResolveAppPaths(options.exeFolder, options.dataFolder);
    // What a save killed between its create and rename left behind.
    const std::time_t now = std::time(nullptr);
    RemoveStaleTemporaries(paths_.TempFolder.toStdString(), "", now);
    RemoveStaleTemporaries(paths_.DataFolder.toStdString(), "vmd.ini", now);
    picture_.clear();
    session_.setTempFolder(paths_.TempFolder.toStdString());
    settings_ = LoadAppSettings(paths_.SettingsFile.toStdString(),
                                AppSettings::Defaults(paths_.ExeFolder.toStdString(), QDir::homePath().toStdString(),
                                                      paths_.SamplesFolder.toStdString()));
    session_.ClosePicture();
    display_->setMode(Mode::Idle);

    // The whole screen, not the part left free by task bars. A screen of 1920 by 1080 gives a
    // window of 1917 by 1049; one of 360 by 640 gives 400 by 609, because the minimum wins for the
    // width.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setMinimumSize(kMinimumWindowSize, kMinimumWindowSize);
    move(1, 1);
    resize(std::max(kMinimumWindowSize, screen.width() - 3), std::max(kMinimumWindowSize, screen.height() - 31));
    updateWindowTitle();
    // Needs the settings and the window's final place, so it follows the loading, move and resize.
    placePanWindow();
    toolScroll_->setVisible(settings_.ShortCutButtonFlag);
}

// Destroys the previous prompter, so references taken earlier from prompter() are no longer valid.
// The fallback folder belongs to the prompter object and has to be set again on the new one.
void MainWindow::setPrompter(std::unique_ptr<GuiPrompter> prompter) {
    prompter_ = std::move(prompter);
    prompter_->setFallbackFolder([this] { return fallbackFolder(); });
}

QString MainWindow::currentPictureFile() const { return QString::fromStdString(pictureFile_); }

// The folder of the picture on screen; before any picture, the user's home.
QString MainWindow::fallbackFolder() const {
    // Asked anew at each call, so the folder follows the picture currently open.
    const QString picture = currentPictureFile();
    if (!picture.isEmpty()) return QFileInfo(picture).absolutePath();
    return QDir::homePath();
}

void MainWindow::setScanSettings(const ScanSettings& settings) { scan_->setScanSettings(settings); }
LaserMeterList& MainWindow::laserMeterList() { return laserMeter_->list(); }
Loupe& MainWindow::loupe() { return loupe_->loupe(); }
KeyboardPlacement& MainWindow::keyboardPlacement() { return loupe_->placement(); }
MeasureListPanel& MainWindow::measureList() { return measureList_->panel(); }
// splash_ is a QPointer and turns null when the splash is deleted, hence the test before use.
bool MainWindow::splashShowing() const { return splash_ && splash_->isVisible(); }
void MainWindow::LoadFile(const QString& path) { files_->LoadFile(path); }
void MainWindow::fileMenuOpening() { files_->fileMenuOpening(); }
void MainWindow::cutImageRange(TPoint corner1, TPoint corner2) { effects_->cutImageRange(corner1, corner2); }
void MainWindow::setMode(Mode mode) { display_->setMode(mode); }
void MainWindow::showGuidance() { display_->showGuidance(); }
void MainWindow::updateResultLine() { display_->updateResultLine(); }
OverlayState MainWindow::overlayState() const { return display_->overlayState(); }
QString MainWindow::spreadTipAt(QPoint viewPos) const { return spread_->spreadTipAt(viewPos); }

void MainWindow::updateWindowTitle() {
    ErrorFrame frame("SetFormTitle");
    setWindowTitle(WindowTitle(version_, currentPictureFile()));
}

void MainWindow::placePanWindow() {
    const QRect frame = frameGeometry();
    // Puts the pan window inside the top right corner, 10 pixels from the right edge and 20 below
    // the top. With a frame at 1, 1 that is 1917 wide and a pan window of 200, it goes to 1708,
    // 21. Only setUp calls this, so the pan window does not follow when the main window is moved.
    pan_->move(frame.left() + frame.width() - settings_.PanWindowPixels - 10, frame.top() + 20);
}

// The full qualification is needed: a plain updatePanWindow would find this member, which takes no
// arguments, and not the free function.
void MainWindow::updatePanWindow() { ::vmd::updatePanWindow(*pan_, settings_.PanWindowFlag, settings_.PanWindowPixels); }

void MainWindow::hidePanWindow() { pan_->setShown(false); }

bool MainWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) runGuarded([this] { onActivated(); });
    return QMainWindow::event(e);
}

// Activation comes again each time the user returns to the window, but the splash belongs to the
// first time only. The flag is set before the splash is shown, so an activation caused by showing
// it finds the work already done.
void MainWindow::onActivated() {
    if (activated_) return;
    ErrorFrame frame("FormActivate");
    activated_ = true;
    startupTimer_.start();
    splash_ = new SplashWindow(QStringLiteral("Version %1").arg(version_.major), this);
    splash_->placeOver(frameGeometry());
    splash_->show();
}

void MainWindow::startupTimerFired() {
    ErrorFrame frame("Timer1Timer");
    startupTimer_.stop();
    if (splash_) splash_->close();
}

void MainWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange) {
        // The event carries the state before the change, while isMinimized() tells the new one.
        // Both are needed to react to a return from minimized and to ignore a change between
        // normal and maximized.
        const auto old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        if (isMinimized()) hidePanWindow();
        else if (old & Qt::WindowMinimized) runGuarded([this] { updatePanWindow(); });
    }
    QMainWindow::changeEvent(e);
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // A resize during the splash could leave it behind the window, so it is brought to the front
    // again. The resize in setUp has no effect here, as the timer is not yet running.
    if (startupTimer_.isActive() && splash_) {
        splash_->show();
        splash_->raise();
    }
}

// The close cannot be refused at this point: closeAll gives no answer back and the event is
// accepted in the end. The timer is stopped so that it does not fire for a window already closed.
void MainWindow::closeEvent(QCloseEvent* e) {
    files_->closeAll();
    startupTimer_.stop();
    if (splash_) splash_->close();
    hidePanWindow();
    e->accept();
}

}  // namespace vmd
