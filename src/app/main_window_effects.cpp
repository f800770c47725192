// Image processing and the image range. The shown picture is always made from the
// picture as loaded with the document's image-processing settings; the measurements
// keep their image coordinates whatever is done to the picture.
#include <QAction>
#include <QFileInfo>
#include <QProgressBar>
#include <optional>

#include "app/main_window.h"
#include "app/status_bar.h"
#include "app/wait_cursor.h"
#include "dialogs/effect_dialog.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "imaging/effect.h"
#include "imaging/image_range.h"
#include "imaging/picture_file_name.h"
#include "view/image_view.h"

namespace vmd {

namespace {

const char* const kEmptyRange = "指定された範囲には画像がありません.\n画像の上で範囲を指示してください.";

}  // namespace

void MainWindow::bindEffectCommands() {
    bind(QStringLiteral("imageEffects"), "mnEffectClick", [this] { editImageEffects(); });
    bind(QStringLiteral("imageRange"), "mnImageFixClick", [this] { startImageRange(); });
}

void MainWindow::showPicture(const Picture& picture, const TEffectSettings& madeWith) {
    image_ = picture;
    shownFrom_ = sourceImage_.image().cacheKey();
    shownEffects_ = madeWith;
    view_->setPicture(image_);
    view_->relayout();
}

void MainWindow::Effect() {
    WaitCursor wait;
    QProgressBar* bar = status_->progressBar();
    const auto progress = [bar](int percent) {
        bar->setValue(percent);
        bar->repaint();
    };
    // The old shown picture lends its memory to the new one when nothing else holds it
    // (a preview replacing the one before it); otherwise it is let go first.
    Picture old = image_;
    view_->setPicture(Picture());
    image_ = Picture();
    try {
        const Picture shown = ::vmd::Effect(sourceImage_, doc_.EffectSettings, progress, std::move(old));
        showPicture(shown, doc_.EffectSettings);
    } catch (...) {
        // The loaded picture is shown as it is; the settings stay, so nothing the user
        // chose is lost when the work files are written.
        bar->setValue(0);
        showPicture(sourceImage_, TEffectSettings{});
        throw;
    }
}

void MainWindow::showEffects() {
    if (sourceImage_.isNull()) return;
    if (shownFrom_ == sourceImage_.image().cacheKey() && shownEffects_ == doc_.EffectSettings) return;
    Effect();
}

// The dialog comes back after each preview with the settings just previewed; abort
// brings back the picture and the settings from before the first preview.
void MainWindow::editImageEffects() {
    std::optional<WaitCursor> wait(std::in_place);
    const Picture keptPicture = image_;  // shares the pixels: the next Effect never writes them
    const TEffectSettings keptSettings = doc_.EffectSettings;
    const TEffectSettings keptMadeWith = shownEffects_;
    wait.reset();
    const auto restore = [&] {
        doc_.EffectSettings = keptSettings;
        showPicture(keptPicture, keptMadeWith);
    };
    for (;;) {
        int result = EffectDialog::Abort;
        TEffectSettings chosen;
        {
            EffectDialog dialog(this);
            dialog.setSettings(doc_.EffectSettings);
            result = dialog.exec();
            chosen = dialog.settings();
        }
        if (result == EffectDialog::Ok || result == EffectDialog::Preview) {
            doc_.EffectSettings = chosen;
            try {
                Effect();
            } catch (...) {
                // A picture that could not be made must not leave settings behind
                // that the shown picture does not have.
                restore();
                throw;
            }
        } else {
            restore();
        }
        if (result != EffectDialog::Preview) {
            if (result == EffectDialog::Ok) doc_.MarkChanged();
            return;
        }
    }
}

void MainWindow::startImageRange() {
    setMode(Mode::ImageRange);
    repaintView();
}

void MainWindow::cutImageRange(TPoint corner1, TPoint corner2) {
    ErrorFrame frame("ImageRange");
    Picture cut;
    {
        WaitCursor wait;
        cut = CutImageRange(image_, corner1, corner2);
        status_->progressBar()->setValue(0);
    }
    // A range wholly beside the picture, or only a line of it, gives no picture to save.
    if (cut.isNull()) return prompter_->Warn(kEmptyRange);

    const QString stem = QFileInfo(QString::fromStdString(doc_.ImageFileName)).completeBaseName();
    const auto target = askPictureFile(QStringLiteral("画像範囲出力"), stem);
    if (!target) return;
    {
        WaitCursor wait;
        QString error;
        const bool saved = SavePictureAs(cut, target->file, target->type, &error);
        status_->progressBar()->setValue(0);
        if (!saved) {
            // The command is left whether the range was saved or not.
            setMode(Mode::Idle);
            throw FileError(error.toStdString());
        }
    }
    cut = Picture();
    LoadFile(target->file);
}

std::optional<MainWindow::PictureFileChoice> MainWindow::askPictureFile(const QString& caption, const QString& stem) {
    const QString folder = QString::fromStdString(settings_.ImageFolder);
    // No default extension: the type chosen decides it below.
    const auto choice = prompter_->SaveFileAndType(
        SaveDialogSetup{caption, folder, FreeNumberedName(folder, stem), PictureTypeFilter(), {}});
    if (!choice) return std::nullopt;
    settings_.ImageFolder = QFileInfo(choice->file).absolutePath().toStdString();
    const PictureType type = PictureTypeOfFilter(choice->type).value_or(
        choice->file.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive) ? PictureType::Bmp : PictureType::Jpeg);
    const QString file = WithTypeExtension(choice->file, type);
    // The dialog asked about the name typed; a file the type's extension leads to is
    // not written over unasked (it may be the very picture on screen).
    if (file != choice->file && QFileInfo::exists(file) &&
        !prompter_->AskYesNo(QStringLiteral("%1 は既に存在します.\n上書きしますか？").arg(file).toStdString()))
        return std::nullopt;
    return PictureFileChoice{file, type};
}

}  // namespace vmd
