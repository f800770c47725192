#pragma once
// The name dialog TFNameDlg: one line of text for the name of an area. It is made once
// and lives as long as the program; name_dialog shows it modally.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vmd {

class TFNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFNameDlg(QWidget* parent = nullptr);

    QLabel* Label1() const { return label1_; }
    QLineEdit* Edit1() const { return edit1_; }
    QPushButton* Button1() const { return button1_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* label1_;
    QLineEdit* edit1_;
    QPushButton* button1_;
};

// Asks for a name with the given caption and prompt. Closing the dialog in any way
// gives what was typed, as OK does; the name is cut to 20 bytes in Shift-JIS without
// splitting a character.
std::string name_dialog(TFNameDlg& dialog, const std::string& caption, const std::string& prompt);

}  // namespace vmd
