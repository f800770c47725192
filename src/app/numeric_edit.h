#pragma once
// The numeric edit box of W, H and the unit price: right-aligned, accepts only text that
// reads as a number (an optional minus, digits, at most one decimal point after a digit),
// so the number reader never meets a malformed value from it. Enter moves to the next field.
// A value beyond the box's limit is refused where it is typed, with a tip that says why.
#include <QLineEdit>

namespace vmd {

class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumericEdit(const QString& objectName, const QString& text, QWidget* parent = nullptr);

    // Values whose magnitude exceeds `limit` are refused with `message`. Without a call
    // the box refuses only numbers too large to be held at all.
    void setMagnitudeLimit(double limit, const QString& message);
    // Puts text into the box as if typed: what typing would refuse is refused here too, with
    // the same tip. False when refused; the box keeps its text then.
    bool offerText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showRefusal();

    class Validator;
    Validator* validator_;
    QString message_;
};

}  // namespace vmd
