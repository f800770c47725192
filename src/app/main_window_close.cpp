// The close sequence: settings file, work files of the shown picture, old work files,
// error file.
#include <QSaveFile>
#include <ctime>

#include "app/main_window.h"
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
void TF001::FormClose() {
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

void TF001::writeErrorFile() const {
    ErrorFrame frame("SaveErrorTrail");
    QSaveFile file(paths_.TempFolder + QStringLiteral("/error.txt"));
    bool ok = file.open(QIODevice::WriteOnly);
    for (const std::string& line : ErrorTrail::instance().lines()) {
        if (!ok) break;
        ok = file.write(line.data(), static_cast<qint64>(line.size())) >= 0 && file.write("\n", 1) == 1;
    }
    if (!ok || !file.commit()) throw FileError("error.txt を書き込めませんでした.");
}

}  // namespace vmd
