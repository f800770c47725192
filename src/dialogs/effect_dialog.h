#pragma once
// The image-processing dialog EffectDialog (画像処理): a quarter turn, four track bars
// (noise removal, sharpness, saturation, brightness) each with a read-only box showing
// its position, and the channel inversions. It closes with OK, preview or abort; the
// window decides what each means for the picture.
#include <QDialog>

#include "document/document.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace vmd {

class EffectDialog : public QDialog {
    Q_OBJECT
public:
    // exec() results. Esc and the window's close box abort.
    enum Result { Abort = QDialog::Rejected, Ok = QDialog::Accepted, Preview = 2 };

    explicit EffectDialog(QWidget* parent = nullptr);

    // Loads the controls; values outside a control's range are held to it.
    void setSettings(const TEffectSettings& settings);
    // The controls' values.
    TEffectSettings settings() const;

    QButtonGroup* rotationChoice() const { return rotate_; }
    QSlider* noiseSlider() const { return noise_; }
    QSlider* sharpnessSlider() const { return sharp_; }
    QSlider* chromaSlider() const { return chroma_; }
    QSlider* levelSlider() const { return level_; }
    // The read-only box beside a track bar.
    QLineEdit* valueBox(const QSlider* trackBar) const;
    QCheckBox* invertRedCheck() const { return revRed_; }
    QCheckBox* invertGreenCheck() const { return revGreen_; }
    QCheckBox* invertBlueCheck() const { return revBlue_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* previewButton() const { return preview_; }
    QPushButton* abortButton() const { return abort_; }

protected:
    // Each time it shows, the dialog sits at the main window's top-left corner.
    void showEvent(QShowEvent* e) override;

private:
    // The box of the track bar that moved shows its new position.
    void sliderMoved(QSlider* trackBar);

    QButtonGroup* rotate_;
    QSlider* noise_;
    QSlider* sharp_;
    QSlider* chroma_;
    QSlider* level_;
    QCheckBox* revRed_;
    QCheckBox* revGreen_;
    QCheckBox* revBlue_;
    QPushButton* ok_;
    QPushButton* preview_;
    QPushButton* abort_;
};

}  // namespace vmd
