#pragma once
// The slant dialog TFDSlant (傾斜設定): the vertical and horizontal slant angles of an
// area, typed directly or derived from a depth and the visible length it spans.
#include <QDialog>
#include <QPoint>
#include <string>

class QLineEdit;
class QPushButton;

namespace vmd {

class TFDSlant : public QDialog {
    Q_OBJECT
public:
    explicit TFDSlant(QWidget* parent = nullptr);

    QLineEdit* chCalcEdit_SlantV() const { return slantV_; }
    QLineEdit* chCalcEdit_SlantH() const { return slantH_; }
    QLineEdit* chCalcEdit_V1() const { return v1_; }
    QLineEdit* chCalcEdit_V2() const { return v2_; }
    QLineEdit* chCalcEdit_H1() const { return h1_; }
    QLineEdit* chCalcEdit_H2() const { return h2_; }
    QPushButton* BitBtn_Ok() const { return ok_; }
    QPushButton* BitBtn_Abort() const { return abort_; }

    // Places the dialog with its lower right corner at a screen position, kept on the screen.
    void placeLowerRightAt(QPoint globalPos);

private:
    // A depth over the visible length gives the angle: atan(depth / delta).
    void chCalcEdit_V1Change();
    void chCalcEdit_H1Change();

    QLineEdit* slantV_;
    QLineEdit* slantH_;
    QLineEdit* v1_;
    QLineEdit* v2_;
    QLineEdit* h1_;
    QLineEdit* h2_;
    QPushButton* ok_;
    QPushButton* abort_;
};

// Shows the dialog for one use, its lower right corner at the click. slantV and slantH
// come in as the area's values and go out as the typed texts; true when OK was pressed.
bool ShowSlantDialog(QWidget* parent, QPoint clickGlobal, std::string& slantV, std::string& slantH);

}  // namespace vmd
