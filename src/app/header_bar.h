#pragma once
// The header bar headerBar: W, H and unit-price boxes with their labels, the unit label
// unitPriceLabel and the read-only result line resultLine, which spans the rest of the bar.
#include <QWidget>

class QLabel;
class QLineEdit;

namespace vmd {

class NumericEdit;

class HeaderBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 27;

    explicit HeaderBar(QWidget* parent = nullptr);

    NumericEdit* widthBox() const { return widthBox_; }
    NumericEdit* heightBox() const { return heightBox_; }
    NumericEdit* unitPriceBox() const { return unitPriceBox_; }
    QLabel* unitPriceLabel() const { return unitPriceLabel_; }
    QLineEdit* resultLine() const { return resultLine_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QLabel* label(const QString& text, int x, int width);

    NumericEdit* widthBox_;
    NumericEdit* heightBox_;
    NumericEdit* unitPriceBox_;
    QLabel* unitPriceLabel_;
    QLineEdit* resultLine_;
};

}  // namespace vmd
