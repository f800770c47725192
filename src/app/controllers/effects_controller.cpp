#include "app/controllers/effects_controller.h"

#include <QFileInfo>
#include <QProgressBar>
#include <optional>

#include "app/controllers/command_table.h"
#include "app/controllers/mode_display.h"
#include "app/controllers/picture_save_choice.h"
#include "app/controllers/shown_picture.h"
#include "app/gui_prompter.h"
#include "app/status_bar.h"
#include "app/wait_cursor.h"
#include "dialogs/effect_dialog.h"
#include "document/app_settings.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "imaging/effect.h"
#include "imaging/image_range.h"
#include "view/image_view.h"

namespace vmd {

namespace {

const char* const kEmptyRange = "指定された範囲には画像がありません.\n画像の上で範囲を指示してください.";

}  // namespace

EffectsController::EffectsController(DocumentPart doc, AppSettings& settings, ShownPicture& picture, Parts parts,
                                     QObject* parent)
    : QObject(parent), edited_(std::move(doc)), settings_(settings), picture_(picture), parts_(parts) {
    parts_.commands.bind(QStringLiteral("imageEffects"), "mnEffectClick", [this] { editImageEffects(); });
    parts_.commands.bind(QStringLiteral("imageRange"), "mnImageFixClick",
                         [this] { parts_.display.enterMode(Mode::ImageRange, nullptr); });
}

void EffectsController::showPicture(const Picture& picture, const TEffectSettings& madeWith) {
    picture_.shown = picture;
    picture_.madeFrom = picture_.loaded.image().cacheKey();
    picture_.madeWith = madeWith;
    parts_.view.setPicture(picture_.shown);
    parts_.view.relayout();
}

void EffectsController::applyEffects() {
    WaitCursor wait;
    QProgressBar* bar = parts_.status.progressBar();
    const auto progress = [bar](int percent) {
        bar->setValue(percent);
        bar->repaint();
    };
    // The old shown picture lends its memory to the new one when nothing else holds it
    // (a preview replacing the one before it); otherwise it is let go first.
    Picture old = picture_.shown;
    parts_.view.setPicture(Picture());
    picture_.shown = Picture();
    try {
        const Picture shown = Effect(picture_.loaded, edited_.effects, progress, std::move(old));
        showPicture(shown, edited_.effects);
    } catch (...) {
        // The loaded picture is shown as it is; the settings stay, so nothing the user
        // chose is lost when the work files are written.
        bar->setValue(0);
        showPicture(picture_.loaded, TEffectSettings{});
        throw;
    }
}

void EffectsController::showEffects() {
    if (picture_.loaded.isNull() || picture_.isCurrentFor(edited_.effects)) return;
    applyEffects();
}

// The dialog comes back after each preview with the settings just previewed; abort
// brings back the picture and the settings from before the first preview.
void EffectsController::editImageEffects() {
    const Picture keptPicture = picture_.shown;  // shares the pixels: the next effect never writes them
    const TEffectSettings keptSettings = edited_.effects;
    const TEffectSettings keptMadeWith = picture_.madeWith;
    const auto restore = [&] {
        edited_.effects = keptSettings;
        showPicture(keptPicture, keptMadeWith);
    };
    for (;;) {
        int result = EffectDialog::Abort;
        TEffectSettings chosen;
        {
            EffectDialog dialog(&parts_.commands.window());
            dialog.setSettings(edited_.effects);
            result = dialog.exec();
            chosen = dialog.settings();
        }
        if (result == EffectDialog::Ok || result == EffectDialog::Preview) {
            edited_.effects = chosen;
            try {
                applyEffects();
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
            if (result == EffectDialog::Ok) edited_.markChanged();
            return;
        }
    }
}

void EffectsController::cutImageRange(TPoint corner1, TPoint corner2) {
    ErrorFrame frame("ImageRange");
    Picture cut;
    {
        WaitCursor wait;
        cut = CutImageRange(picture_.shown, corner1, corner2);
        parts_.status.progressBar()->setValue(0);
    }
    // A range wholly beside the picture, or only a line of it, gives no picture to save.
    if (cut.isNull()) return parts_.commands.prompter().Warn(kEmptyRange);

    const QString stem = QFileInfo(QString::fromStdString(edited_.pictureFile)).completeBaseName();
    const auto target =
        AskPictureFile(parts_.commands.prompter(), settings_.ImageFolder, QStringLiteral("画像範囲出力"), stem);
    if (!target) return;
    {
        WaitCursor wait;
        QString error;
        const bool saved = SavePictureAs(cut, target->file, target->type, &error);
        parts_.status.progressBar()->setValue(0);
        if (!saved) {
            // The command is left whether the range was saved or not.
            parts_.display.setMode(Mode::Idle);
            throw FileError(error.toStdString());
        }
    }
    settings_.ImageFolder = QFileInfo(target->file).absolutePath().toStdString();
    cut = Picture();
    open_(target->file);
}

}  // namespace vmd
