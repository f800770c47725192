#pragma once
// The error information dialog TFDError (エラー情報): the system's error number at the
// moment it was opened, then every line of the error trail in order.
#include <QDialog>
#include <string>
#include <vector>

class QTextEdit;

namespace vmd {

class TFDError : public QDialog {
    Q_OBJECT
public:
    // errorNo: errno of the thread, read by the caller when the command was chosen.
    TFDError(int errorNo, const std::vector<std::string>& trail, QWidget* parent = nullptr);

    QTextEdit* RichEdit1() const { return richEdit1_; }

private:
    QTextEdit* richEdit1_;
};

// Shows the dialog modally at the top-left corner of parent (when given) with the
// process's error trail.
void ShowErrorDialog(QWidget* parent, int errorNo);

}  // namespace vmd
