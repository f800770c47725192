#pragma once
// The length check (検証寸法): the selected distance as measured, with its ±, against the
// length the user measured on site; the difference in mm and % and whether the ±
// explains it. Nothing is stored.
#include <QDialog>

#include "geometry/number_format.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vmd {

class CheckLengthDialog : public QDialog {
    Q_OBJECT
public:
    CheckLengthDialog(double measured, double halfWidth, const RegionalFormats& fmt, QWidget* parent = nullptr);

    QLineEdit* knownEdit() const { return known_; }
    QLabel* measuredLabel() const { return measured_; }
    QLabel* deviationLabel() const { return deviation_; }
    QLabel* verdictLabel() const { return verdict_; }
    QPushButton* closeButton() const { return close_; }

private:
    void knownChanged();

    double measuredValue_;
    double halfWidth_;
    RegionalFormats fmt_;
    QLineEdit* known_;
    QLabel* measured_;
    QLabel* deviation_;
    QLabel* verdict_;
    QPushButton* close_;
};

}  // namespace vmd
