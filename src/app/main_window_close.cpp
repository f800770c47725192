// The close sequence: settings file, work files of the shown picture, old work files,
// error file.
#include <ctime>

#include "app/main_window.h"
#include "document/atomic_file.h"
#include "document/work_files.h"
#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "view/image_view.h"

namespace vmd {

namespace {

const char* const kCloseFailure = "環境設定情報を保存できませんでした.";

}  // namespace

// Each step runs even when an earlier one failed: a settings file that cannot be
// written must not cost the measurements of the shown picture. A failure is reported
// once, after all steps.
void MainWindow::runCloseSequence() {
    if (closed_) return;
    closed_ = true;
    image_ = Picture();
    sourceImage_ = Picture();
    view_->setPicture(Picture());

    bool failed = false;
    auto step = [&failed](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception&) {
            failed = true;
        }
    };
    const std::string temp = paths_.TempFolder.toStdString();
    step([&] { SaveAppSettings(paths_.SettingsFile.toStdString(), settings_); });
    step([&] { session_.LeavePicture(*prompter_); });
    step([&] { DeleteOldWorkFiles(temp, settings_.DeleteTempLimit, std::time(nullptr)); });
    step([&] {
        if (!ErrorTrail::instance().empty()) writeErrorFile();
    });
    if (failed) prompter_->Warn(kCloseFailure);
}

// Written like the work files, through a temporary file renamed over the old one: on a
// full disk the previous error.txt stays whole instead of being cut to nothing.
void MainWindow::writeErrorFile() const {
    ErrorFrame frame("SaveErrorTrail");
    std::string text;
    for (const std::string& line : ErrorTrail::instance().lines()) text += line + '\n';
    WriteFileAtomically((paths_.TempFolder + QStringLiteral("/error.txt")).toStdString(), text);
}

}  // namespace vmd
