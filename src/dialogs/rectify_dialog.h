#pragma once
// 正面画像の作成: the scale and the rectangle of the plane the rectified picture shows,
// whether the measurements are drawn on it, and the size it will have, or why it cannot
// be made. OK only while the picture can be made.
#include <QDialog>
#include <optional>

#include "geometry/rectify_frame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vmd {

class RectifyDialog : public QDialog {
    Q_OBJECT
public:
    // Starts with `rect` (widened to whole millimetres) and `mmPerPixel` (to three decimals).
    RectifyDialog(const PlaneRect& rect, double mmPerPixel, QWidget* parent = nullptr);

    // The frame of the values shown; nullopt while they give none.
    std::optional<RectifyFrame> frame() const;
    bool overlays() const;

    QLineEdit* scaleEdit() const { return scale_; }
    QLineEdit* leftEdit() const { return left_; }
    QLineEdit* bottomEdit() const { return bottom_; }
    QLineEdit* rightEdit() const { return right_; }
    QLineEdit* topEdit() const { return top_; }
    QCheckBox* overlaysCheck() const { return overlays_; }
    QLabel* sizeLabel() const { return size_; }
    QPushButton* okButton() const { return ok_; }

private:
    void valuesChanged();
    std::optional<RectifyFrame> read(std::string* why) const;

    QLineEdit* scale_;
    QLineEdit* left_;
    QLineEdit* bottom_;
    QLineEdit* right_;
    QLineEdit* top_;
    QCheckBox* overlays_;
    QLabel* size_;
    QPushButton* ok_;
};

}  // namespace vmd
