#pragma once
// The name dialog NameDialog: one line of text for the name of an area. It is made once
// and lives as long as the program; AskName shows it modally.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vmd {

class NameDialog : public QDialog {
    Q_OBJECT
public:
    explicit NameDialog(QWidget* parent = nullptr);

    QLabel* promptLabel() const { return promptLabel_; }
    QLineEdit* nameEdit() const { return nameEdit_; }
    QPushButton* okButton() const { return okButton_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* promptLabel_;
    QLineEdit* nameEdit_;
    QPushButton* okButton_;
};

// Asks for a name with the given caption and prompt. Closing the dialog in any way
// gives what was typed, as OK does; the name is cut to 20 bytes in Shift-JIS without
// splitting a character.
std::string AskName(NameDialog& dialog, const std::string& caption, const std::string& prompt);

}  // namespace vmd
