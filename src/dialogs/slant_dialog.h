#pragma once
// The slant dialog SlantDialog (傾斜設定): the vertical and horizontal slant angles of an
// area, typed directly or derived from a depth and the visible length it spans.
#include <QDialog>
#include <QPoint>
#include <string>

class QLineEdit;
class QPushButton;

namespace vmd {

class SlantDialog : public QDialog {
    Q_OBJECT
public:
    explicit SlantDialog(QWidget* parent = nullptr);

    QLineEdit* slantVBox() const { return slantV_; }
    QLineEdit* slantHBox() const { return slantH_; }
    QLineEdit* v1Box() const { return v1_; }
    QLineEdit* v2Box() const { return v2_; }
    QLineEdit* h1Box() const { return h1_; }
    QLineEdit* h2Box() const { return h2_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* abortButton() const { return abort_; }

    // Places the dialog with its lower right corner at a screen position, kept on the screen.
    void placeLowerRightAt(QPoint globalPos);

private:
    // A depth over the visible length gives the angle: atan(depth / delta).
    void v1Changed();
    void h1Changed();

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
