#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <ctime>

#include "app/header_bar.h"
#include "app/numeric_edit.h"
#include "app/main_window_pointer_host.h"
#include "app/menu_bar.h"
#include "imaging/regional_formats_qt.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "document/atomic_file.h"
#include "dialogs/name_dialog.h"
#include "dialogs/splash_window.h"
#include "editing/pan_window.h"
#include "editing/pointer_input.h"
#include "editing/zoom.h"
#include "geometry/error_trail.h"
#include "view/image_view.h"
#include "view/loupe.h"

namespace vmd {

namespace {

constexpr int kMinimumWindowSize = 400;
constexpr int kSplashMilliseconds = 1000;

}  // namespace

MainWindow::MainWindow(const StartupOptions& options, QWidget* parent)
    : QMainWindow(parent), version_(CompiledVersion()), doc_(session_.document()),
      formats_(SystemRegionalFormats()), prompter_(std::make_unique<QtPrompter>(this)) {
    setObjectName(QStringLiteral("F001"));
    buildWindow();
    buildViewExtras();
    bindCommands();
    setUp(options);
    applyViewExtras();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The boxes lose the focus while the window's widgets are taken down, after this
    // object has stopped being a MainWindow; a finished entry must not be recorded then.
    for (QObject* box : {static_cast<QObject*>(header_->widthBox()), static_cast<QObject*>(header_->heightBox()),
                         static_cast<QObject*>(header_->unitPriceBox())})
        QObject::disconnect(box, nullptr, this, nullptr);
}

void MainWindow::buildWindow() {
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
    toolPanel_ = new ToolPanel(central);
    row->addWidget(toolPanel_, 0, Qt::AlignTop);
    view_ = new ImageView(central);
    view_->setObjectName(QStringLiteral("pictureView"));
    row->addWidget(view_, 1);
    column->addLayout(row, 1);
    setCentralWidget(central);

    status_ = new MainStatusBar(this);
    setStatusBar(status_);

    zoom_ = new ZoomController(*view_, this);
    pan_ = new PanWindow(*view_, this);
    pointerHost_ = std::make_unique<MainWindowPointerHost>(*this);
    pointer_ = std::make_unique<PointerInput>(doc_, *pointerHost_, *zoom_);
    startupTimer_.setSingleShot(true);
    startupTimer_.setInterval(kSplashMilliseconds);
    connect(&startupTimer_, &QTimer::timeout, this, [this] { runGuarded([this] { startupTimerFired(); }); });
}

void MainWindow::setUp(const StartupOptions& options) {
    ErrorFrame frame("FormCreate");
    activated_ = false;
    paths_ = ResolveAppPaths(options.exeFolder, options.dataFolder);
    // What a save killed between its create and rename left behind.
    const std::time_t now = std::time(nullptr);
    RemoveStaleTemporaries(paths_.TempFolder.toStdString(), "", now);
    RemoveStaleTemporaries(paths_.DataFolder.toStdString(), "vmd.ini", now);
    image_ = Picture();
    sourceImage_ = Picture();
    session_.setTempFolder(paths_.TempFolder.toStdString());
    settings_ = LoadAppSettings(paths_.SettingsFile.toStdString(),
                                AppSettings::Defaults(paths_.ExeFolder.toStdString(), QDir::homePath().toStdString()));
    session_.ClosePicture();
    setMode(Mode::Idle);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setMinimumSize(kMinimumWindowSize, kMinimumWindowSize);
    move(1, 1);
    resize(std::max(kMinimumWindowSize, screen.width() - 3), std::max(kMinimumWindowSize, screen.height() - 31));
    updateWindowTitle();
    placePanWindow();
    toolPanel_->setVisible(settings_.ShortCutButtonFlag);
    nameDialog_ = new NameDialog(this);
}

QAction* MainWindow::action(const QString& name) const { return findChild<QAction*>(name, Qt::FindDirectChildrenOnly); }

QMenu* MainWindow::menu(const QString& name) const { return findChild<QMenu*>(name); }

bool MainWindow::splashShowing() const { return splash_ && splash_->isVisible(); }

void MainWindow::runGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        // Noted before the message is shown: its modal loop repaints, and a repaint that
        // fails for the same reason must not report it a second time.
        lastShownError_ = e.what();
        prompter_->Warn(e.what());
    }
}

void MainWindow::updateWindowTitle() {
    ErrorFrame frame("SetFormTitle");
    setWindowTitle(WindowTitle(version_, QString::fromStdString(doc_.ImageFileName)));
}

void MainWindow::placePanWindow() {
    const QRect frame = frameGeometry();
    pan_->move(frame.left() + frame.width() - settings_.PanWindowPixels - 10, frame.top() + 20);
}

void MainWindow::updatePanWindow() { ::vmd::updatePanWindow(*pan_, settings_.PanWindowFlag, settings_.PanWindowPixels); }

void MainWindow::hidePanWindow() { pan_->setShown(false); }

bool MainWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) runGuarded([this] { onActivated(); });
    return QMainWindow::event(e);
}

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
        const auto old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        if (isMinimized()) hidePanWindow();
        else if (old & Qt::WindowMinimized) runGuarded([this] { updatePanWindow(); });
    }
    QMainWindow::changeEvent(e);
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (startupTimer_.isActive() && splash_) {
        splash_->show();
        splash_->raise();
    }
}

void MainWindow::closeEvent(QCloseEvent* e) {
    runCloseSequence();
    startupTimer_.stop();
    if (splash_) splash_->close();
    hidePanWindow();
    e->accept();
}

void MainWindow::quitProgram() { close(); }

}  // namespace vmd
