/*
 * Keeps the lens choice of the open document and shows it in a status bar label and a checked menu
 * item. Opening a picture may ask the user and store the answer with the profile; the toggle later
 * flips that stored choice. Both change the document first and then update the result line, whose
 * signal brings control back to showState, so label and menu item are always derived from the
 * document and hold no state of their own.
 */
#include "app/controllers/lens_controller.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include "app/app_paths.h"
#include "app/controllers/command_table.h"
#include "app/controllers/mode_display.h"
#include "app/controllers/undo_controller.h"
#include "app/file_dialog_setup.h"
#include "app/gui_prompter.h"
#include "app/status_bar.h"
#include "dialogs/lens_calibration_dialog.h"
#include "document/edit_names.h"
#include "document/lens_file.h"
#include "document/work_session.h"
#include "geometry/error_trail.h"
#include "imaging/picture_camera.h"

namespace vmd {

namespace {

// Joins make and model with one space, or gives the one that is present alone: "Abc" and "X1" give
// "Abc X1", an empty make gives "X1", and two empty fields give an empty string.
std::string CameraName(const LensProfile& p) {
    std::string name = p.Make;
    if (!p.Model.empty()) name += (name.empty() ? "" : " ") + p.Model;
    return name;
}

}  // namespace

LensController::LensController(WorkSession& session, const AppPaths& paths, Parts parts, QObject* parent)
    : QObject(parent), session_(session), paths_(paths), parts_(parts), panel_(new QLabel(&parts.status)) {
    panel_->setObjectName(QStringLiteral("StatusPanelLens"));
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Sunken);
    panel_->hide();
    parts_.status.addPermanentWidget(panel_);
    parts_.commands.bind(QStringLiteral("makeLensProfile"), "mnLensProfileClick", [this] { makeProfile(); });
    parts_.commands.bind(QStringLiteral("applyLens"), "mnApplyLensClick", [this] { toggleLens(); });
    // Every change the values follow (a load, a setting, an undo) passes the result line.
    connect(&parts_.display, &ModeDisplay::resultLineUpdated, this, [this] { showState(); });
}

void LensController::pictureOpened() {
    ErrorFrame frame("LensPictureOpened");
    Document& doc = session_.document();
    // Only an undecided document is asked about, so a choice loaded with the measurements, yes or
    // no, is respected. Without a picture name there is nothing to look a profile up by.
    if (doc.Lens.Choice == LensUse::Undecided && !doc.ImageFileName.empty()) {
        const std::optional<LensProfile> profile = LensProfileForPicture(
            LensFolder(paths_.DataFolder.toStdString()), QString::fromStdString(doc.ImageFileName));
        if (profile) {
            const bool apply = parts_.commands.prompter().AskYesNo(
                "この写真のカメラ (" + CameraName(*profile) +
                ") のレンズ補正データがあります.\nレンズ補正を適用しますか？\n"
                "(選んだ内容はこの写真の計測と一緒に保存されます.)");
            // The profile is stored even when the answer is no: toggleLens only flips the choice
            // and never searches the folder, so it relies on the profile kept here.
            doc.Lens = LensUse{apply ? LensUse::Applied : LensUse::Declined, *profile};
            // Kept with the measurements, and no step that undo could take back.
            doc.MarkChanged();
            session_.history().Reset(doc);
            parts_.display.updateResultLine();
            parts_.display.repaintView();
        }
    }
    // Needed for the paths that asked nothing and so sent no result line signal.
    showState();
}

void LensController::makeProfile() {
    const QString lensFolder = QString::fromStdString(LensFolder(paths_.DataFolder.toStdString()));
    // Beside the program in a build, among its shared files when installed.
    QString board = paths_.ExeFolder + QStringLiteral("/chessboard-9x6-25mm.pdf");
    const QString installed = paths_.ExeFolder + QStringLiteral("/../share/vmd/chessboard-9x6-25mm.pdf");
    // If the file is in neither place, the path beside the program stays and is passed on as it
    // is.
    if (!QFileInfo::exists(board) && QFileInfo::exists(installed)) board = QDir::cleanPath(installed);
    QWidget* window = &parts_.commands.window();
    LensCalibrationDialog dialog(lensFolder, board, parts_.commands.prompter(), [window] {
        QFileDialog files(window, QStringLiteral("チェスボードの写真"), QDir::homePath(),
                          QStringLiteral("画像ファイル (*.jpg *.jpeg *.JPG *.JPEG *.png *.PNG)"));
        files.setFileMode(QFileDialog::ExistingFiles);
        PrepareFileDialog(files);
        return files.exec() == QDialog::Accepted ? files.selectedFiles() : QStringList();
    }, window);
    dialog.exec();
}

void LensController::toggleLens() {
    ErrorFrame frame("LensToggle");
    Document& doc = session_.document();
    // While undecided, no profile has been stored, so there is nothing to switch on.
    if (doc.Lens.Choice != LensUse::Undecided) {
        doc.Lens.Choice = doc.Lens.applied() ? LensUse::Declined : LensUse::Applied;
        doc.MarkChanged();
        parts_.undo.recordEdit(kEditLens);
        parts_.display.updateResultLine();
        parts_.display.repaintView();
    }
    // A checkable menu item flips its mark when clicked. While undecided nothing else has changed,
    // and this call sets the mark back to what the document says.
    showState();
}

// Runs on each result line update, so it must not call updateResultLine itself: the signal would
// lead straight back here.
void LensController::showState() {
    const Document& doc = session_.document();
    const bool on = doc.Lens.applied();
    parts_.commands.action(QStringLiteral("applyLens"))->setChecked(on);
    if (on) panel_->setText(QStringLiteral("レンズ補正: %1").arg(QString::fromStdString(CameraName(doc.Lens.Profile))));
    panel_->setVisible(on);
}

}  // namespace vmd
