#pragma once
// レンズ補正の作成: the photos of the printed chessboard and its size, the calibration on
// a worker thread with its progress and a way to stop it, the result with its reprojection
// error (a warning above 1 pixel) and the camera's names, and saving the profile into the
// lenses folder, where pictures of that camera find it.
#include <QDialog>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "imaging/lens_calibration.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QDoubleSpinBox;

namespace vmd {

class Prompter;

// Asks the user for the photos; empty when cancelled.
using PhotoChooser = std::function<QStringList()>;

class LensCalibrationDialog : public QDialog {
    Q_OBJECT
public:
    // `lensFolder`: where the profile is saved; `boardPdf`: the chessboard to print, shown
    // when it exists.
    LensCalibrationDialog(const QString& lensFolder, const QString& boardPdf, Prompter& prompter,
                          PhotoChooser chooser, QWidget* parent = nullptr);
    ~LensCalibrationDialog() override;

    void setPhotos(const QStringList& photos);
    QStringList photos() const { return photos_; }
    // Starts the calibration of the photos chosen (the 作成 button).
    void start();
    bool running() const { return worker_.joinable(); }
    // The profile made, with the names typed; nullopt before one was made.
    std::optional<LensProfile> profile() const;
    // Saves the profile into the lens folder; the path, or empty when it failed (told).
    QString save();

    QPushButton* chooseButton() const { return choose_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* saveButton() const { return save_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* resultLabel() const { return result_; }
    QLabel* warningLabel() const { return warning_; }
    QLineEdit* makeEdit() const { return make_; }
    QLineEdit* modelEdit() const { return model_; }

    // Closing while it runs stops the calibration first.
    void reject() override;

signals:
    // The calibration ended (made a profile, failed or was stopped).
    void calibrationEnded();

private:
    void choosePhotos();
    void progressed(int done, int total);
    void ended(std::optional<CalibrationResult> result, QString why);
    void stopWorker();
    void showState();

    QString lensFolder_;
    Prompter& prompter_;
    PhotoChooser chooser_;
    QStringList photos_;
    std::optional<CalibrationResult> made_;
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> stopRequested_;

    QSpinBox* columns_;
    QSpinBox* rows_;
    QDoubleSpinBox* square_;
    QListWidget* list_;
    QPushButton* choose_;
    QPushButton* start_;
    QPushButton* stop_;
    QPushButton* save_;
    QPushButton* close_;
    QProgressBar* progress_;
    QLabel* result_;
    QLabel* warning_;
    QLineEdit* make_;
    QLineEdit* model_;
};

}  // namespace vmd
