#include "app/controllers/picture_files_controller.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QProgressBar>
#include <ctime>
#include <exception>

#include "app/app_paths.h"
#include "app/controllers/command_table.h"
#include "app/controllers/effects_controller.h"
#include "app/controllers/mode_display.h"
#include "app/controllers/shown_picture.h"
#include "app/controllers/size_boxes_controller.h"
#include "app/gui_prompter.h"
#include "app/menu_bar.h"
#include "app/status_bar.h"
#include "app/wait_cursor.h"
#include "document/app_settings.h"
#include "document/atomic_file.h"
#include "document/work_files.h"
#include "document/work_session.h"
#include "editing/zoom.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "view/image_view.h"

namespace vmd {

namespace {

constexpr int kRecentCaptionPixels = 220;

const QString kOpenFilter = QStringLiteral("画像ファイル (*.jpg *.jpeg *.JPG *.JPEG *.bmp *.BMP);;すべてのファイル (*)");
const char* const kCloseFailure = "環境設定情報を保存できませんでした.";

std::string LoadFailureText(const QString& path, const QString& error) {
    const QString name = QFileInfo(path).fileName();
    if (!error.isEmpty() && (error.contains(path) || error.contains(name))) return error.toStdString();
    QString text = QStringLiteral("画像ファイル '%1' を読み込めませんでした。").arg(path);
    if (!error.isEmpty()) text += QLatin1Char('\n') + error;
    return text.toStdString();
}

}  // namespace

PictureFilesController::PictureFilesController(WorkSession& session, AppSettings& settings, const AppPaths& paths,
                                               ShownPicture& picture, Parts parts, QObject* parent)
    : QObject(parent), session_(session), settings_(settings), paths_(paths), picture_(picture), parts_(parts) {
    CommandTable& commands = parts_.commands;
    commands.bind(QStringLiteral("openPicture"), "mnOpenClick", [this] { openPicture(); });
    for (int n = 1; n <= kRecentFileCount; ++n)
        commands.bind(QStringLiteral("recentFile%1").arg(n), "mnLastFileNameClick", [this, n] { openRecentFile(n); });
    connect(commands.menu(QStringLiteral("fileMenu")), &QMenu::aboutToShow, this,
            [this] { parts_.commands.runGuarded([this] { fileMenuOpening(); }); });
}

void PictureFilesController::openPicture() {
    const auto file = parts_.commands.prompter().OpenFileName(
        QStringLiteral("開く"), QString::fromStdString(settings_.ImageFolder), kOpenFilter);
    if (!file) return;
    LoadFile(*file);
    // Kept for the next time only once a picture was opened from there.
    settings_.ImageFolder = QFileInfo(*file).absolutePath().toStdString();
}

void PictureFilesController::fileMenuOpening() {
    ErrorFrame frame("mnFileClick");
    const CommandTable& commands = parts_.commands;
    QAction* separator = commands.action(QStringLiteral("recentFilesSeparator"));
    separator->setVisible(false);
    const QFontMetrics metrics(commands.menu(QStringLiteral("fileMenu"))->font());
    bool anyVisible = false;
    for (int n = 1; n <= kRecentFileCount; ++n) {
        QAction* item = commands.action(QStringLiteral("recentFile%1").arg(n));
        const QString path = QString::fromStdString(settings_.LastFileName[n]);
        item->setVisible(!path.isEmpty());
        QString caption = metrics.elidedText(path, Qt::ElideMiddle, kRecentCaptionPixels);
        item->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setEnabled(QFileInfo::exists(path));
        anyVisible = anyVisible || !path.isEmpty();
    }
    separator->setVisible(anyVisible);
    // The state of the last input event (the click that opens the menu) or, failing that,
    // of the keyboard itself.
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers() | QGuiApplication::queryKeyboardModifiers();
    const bool shift = held & Qt::ShiftModifier;
    commands.action(QStringLiteral("printPicture"))->setVisible(shift);
    commands.menu(QStringLiteral("fileMenu"))->setEnabled(true);
}

void PictureFilesController::openRecentFile(int n) {
    const QString path = QString::fromStdString(settings_.LastFileName[n]);
    if (!path.isEmpty() && QFileInfo::exists(path)) LoadFile(path);
}

void PictureFilesController::LoadFile(const QString& path) {
    ErrorFrame frame("LoadFile");
    if (beforeOpening_) beforeOpening_();
    // The new picture is decoded and checked first: a file that cannot be opened leaves
    // the picture on screen, its measurements and the recent list as they were.
    Picture loaded;
    {
        WaitCursor wait;
        QString error;
        QProgressBar* progress = parts_.status.progressBar();
        loaded = LoadPicture(path, &error, [progress](int percent) {
            progress->setValue(percent);
            progress->repaint();
        });
        progress->setValue(0);
        if (loaded.isNull()) throw FileError(LoadFailureText(path, error));
    }

    session_.LeavePicture(parts_.commands.prompter());
    WaitCursor wait;
    PushRecentFile(settings_, path.toStdString());

    session_.ClosePicture();
    parts_.display.setMode(Mode::Idle);
    picture_.shown = loaded;
    picture_.loaded = loaded;
    parts_.view.setPicture(picture_.shown);

    // The picture is shown all the same when its work files fail; the first failure is
    // reported.
    std::exception_ptr failure;
    try {
        session_.OpenPicture(path.toStdString(), ImageCheckSum(picture_.shown));
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // The picture with the image-processing values of the setting read, also when only
    // part of the work files could be read.
    try {
        parts_.effects.showEffects();
    } catch (const std::exception&) {
        if (!failure) failure = std::current_exception();
    }
    finishOpening();
    if (failure) std::rethrow_exception(failure);
}

// The view, the mode and the title once a picture is opened.
void PictureFilesController::finishOpening() {
    for (const char* name : {"showDistances", "showAreas", "showReference"}) parts_.commands.check(name);
    parts_.sizeBoxes.sync();
    parts_.zoom.ZoomAll();
    emit pictureOpened();
    parts_.display.setMode(Mode::Idle);
}

// Each step runs even when an earlier one failed: a settings file that cannot be
// written must not cost the measurements of the shown picture. A failure is reported
// once, after all steps.
void PictureFilesController::closeAll() {
    if (closed_) return;
    closed_ = true;
    picture_.clear();
    parts_.view.setPicture(Picture());

    bool failed = false;
    auto step = [&failed](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception&) {
            failed = true;
        }
    };
    GuiPrompter& prompter = parts_.commands.prompter();
    const std::string temp = paths_.TempFolder.toStdString();
    step([&] { SaveAppSettings(paths_.SettingsFile.toStdString(), settings_); });
    step([&] { session_.LeavePicture(prompter); });
    step([&] { DeleteOldWorkFiles(temp, settings_.DeleteTempLimit, std::time(nullptr)); });
    step([&] {
        if (!ErrorTrail::instance().empty()) writeErrorFile();
    });
    if (failed) prompter.Warn(kCloseFailure);
}

// Written like the work files, through a temporary file renamed over the old one: on a
// full disk the previous error.txt stays whole instead of being cut to nothing.
void PictureFilesController::writeErrorFile() const {
    ErrorFrame frame("SaveErrorTrail");
    std::string text;
    for (const std::string& line : ErrorTrail::instance().lines()) text += line + '\n';
    WriteFileAtomically((paths_.TempFolder + QStringLiteral("/error.txt")).toStdString(), text);
}

}  // namespace vmd
