// Opening pictures: the open command, the recent-file menu and LoadFile.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QProgressBar>
#include <exception>

#include "app/main_window.h"
#include "app/wait_cursor.h"
#include "app/menu_bar.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "editing/zoom.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "view/image_view.h"

namespace vmd {

namespace {

constexpr int kRecentCaptionPixels = 220;

const QString kOpenFilter = QStringLiteral("画像ファイル (*.jpg *.jpeg *.JPG *.JPEG *.bmp *.BMP);;すべてのファイル (*)");

std::string LoadFailureText(const QString& path, const QString& error) {
    const QString name = QFileInfo(path).fileName();
    if (!error.isEmpty() && (error.contains(path) || error.contains(name))) return error.toStdString();
    QString text = QStringLiteral("画像ファイル '%1' を読み込めませんでした。").arg(path);
    if (!error.isEmpty()) text += QLatin1Char('\n') + error;
    return text.toStdString();
}

}  // namespace

void MainWindow::openPicture() {
    const auto file = prompter_->OpenFileName(QStringLiteral("開く"), QString::fromStdString(settings_.ImageFolder),
                                              kOpenFilter);
    if (!file) return;
    settings_.ImageFolder = QFileInfo(*file).absolutePath().toStdString();
    LoadFile(*file);
}

void MainWindow::fileMenuOpening() {
    ErrorFrame frame("mnFileClick");
    QAction* separator = action(QStringLiteral("recentFilesSeparator"));
    separator->setVisible(false);
    const QFontMetrics metrics(menu(QStringLiteral("fileMenu"))->font());
    bool anyVisible = false;
    for (int n = 1; n <= kRecentFileCount; ++n) {
        QAction* item = action(QStringLiteral("recentFile%1").arg(n));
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
    action(QStringLiteral("printPicture"))->setVisible(shift);
    menu(QStringLiteral("fileMenu"))->setEnabled(true);
}

void MainWindow::openRecentFile(int n) {
    const QString path = QString::fromStdString(settings_.LastFileName[n]);
    if (!path.isEmpty() && QFileInfo::exists(path)) LoadFile(path);
}

void MainWindow::LoadFile(const QString& path) {
    ErrorFrame frame("LoadFile");
    if (settings_.PD25Flag) importLaserMeterFile();
    // The new picture is decoded and checked first: a file that cannot be opened leaves
    // the picture on screen, its measurements and the recent list as they were.
    Picture loaded;
    {
        WaitCursor wait;
        QString error;
        QProgressBar* progress = status_->progressBar();
        loaded = LoadPicture(path, &error, [progress](int percent) {
            progress->setValue(percent);
            progress->repaint();
        });
        progress->setValue(0);
        if (loaded.isNull()) throw FileError(LoadFailureText(path, error));
    }

    session_.LeavePicture(*prompter_);
    WaitCursor wait;
    PushRecentFile(settings_, path.toStdString());

    session_.ClosePicture();
    setMode(Mode::Idle);
    image_ = loaded;
    sourceImage_ = loaded;
    view_->setPicture(image_);

    // The picture is shown all the same when its work files fail; the first failure is
    // reported.
    std::exception_ptr failure;
    try {
        session_.OpenPicture(path.toStdString(), ImageCheckSum(image_));
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // The picture with the image-processing values of the setting read, also when only
    // part of the work files could be read.
    try {
        showEffects();
    } catch (const std::exception&) {
        if (!failure) failure = std::current_exception();
    }
    finishOpening();
    if (failure) std::rethrow_exception(failure);
}

// The view, the mode and the title once a picture is opened.
void MainWindow::finishOpening() {
    for (const char* name : {"showDistances", "showAreas", "showReference"})
        action(QLatin1String(name))->setChecked(true);
    syncSizeBoxes();
    zoom_->ZoomAll();
    updatePanWindow();
    setMode(Mode::Idle);
    updateWindowTitle();
}

}  // namespace vmd
