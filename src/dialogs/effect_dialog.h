#pragma once
// The image-processing dialog TFDEffect (画像処理): a quarter turn, four track bars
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

class TFDEffect : public QDialog {
    Q_OBJECT
public:
    // exec() results. Esc and the window's close box abort.
    enum Result { Abort = QDialog::Rejected, Ok = QDialog::Accepted, Preview = 2 };

    explicit TFDEffect(QWidget* parent = nullptr);

    // Loads the controls; values outside a control's range are held to it.
    void setSettings(const TEffectSettings& settings);
    // The controls' values.
    TEffectSettings settings() const;

    QButtonGroup* RadioGroup_Rotate() const { return rotate_; }
    QSlider* TrackBar_Noise() const { return noise_; }
    QSlider* TrackBar_Sharp() const { return sharp_; }
    QSlider* TrackBar_Chroma() const { return chroma_; }
    QSlider* TrackBar_RGBLevel() const { return level_; }
    // The read-only box beside a track bar.
    QLineEdit* valueBox(const QSlider* trackBar) const;
    QCheckBox* CheckBox_RevRed() const { return revRed_; }
    QCheckBox* CheckBox_RevGreen() const { return revGreen_; }
    QCheckBox* CheckBox_RevBlue() const { return revBlue_; }
    QPushButton* BitBtn1() const { return ok_; }
    QPushButton* BitBtn3() const { return preview_; }
    QPushButton* BitBtn2() const { return abort_; }

protected:
    // Each time it shows, the dialog sits at the main window's top-left corner.
    void showEvent(QShowEvent* e) override;

private:
    // The box of the track bar that moved shows its new position.
    void TrackBar_Change(QSlider* trackBar);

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
