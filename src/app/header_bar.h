#pragma once
// The header bar Panel1: W, H and unit-price boxes with their labels, the unit label
// Label_Tanka and the read-only result line Edit_Info, which spans the rest of the bar.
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

    NumericEdit* kijunW() const { return kijunW_; }
    NumericEdit* kijunH() const { return kijunH_; }
    NumericEdit* tanka() const { return tanka_; }
    QLabel* labelTanka() const { return labelTanka_; }
    QLineEdit* editInfo() const { return editInfo_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QLabel* label(const QString& text, int x, int width);

    NumericEdit* kijunW_;
    NumericEdit* kijunH_;
    NumericEdit* tanka_;
    QLabel* labelTanka_;
    QLineEdit* editInfo_;
};

}  // namespace vmd
