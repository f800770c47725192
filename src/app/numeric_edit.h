#pragma once
// The numeric edit box of W, H and the unit price: right-aligned, accepts only text that
// reads as a number (an optional minus, digits, at most one decimal point after a digit),
// so the number reader never meets a malformed value from it. Enter moves to the next field.
#include <QLineEdit>

namespace vmd {

class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericEdit(const QString& objectName, const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace vmd
