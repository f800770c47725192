#pragma once
// The error information dialog ErrorDialog (エラー情報): the system's error number at the
// moment it was opened, then every line of the error trail in order.
#include <QDialog>
#include <string>
#include <vector>

class QTextEdit;

namespace vmd {

class ErrorDialog : public QDialog {
    Q_OBJECT
public:
    // errorNo: errno of the thread, read by the caller when the command was chosen.
    ErrorDialog(int errorNo, const std::vector<std::string>& trail, QWidget* parent = nullptr);

    QTextEdit* trailText() const { return trailText_; }

private:
    QTextEdit* trailText_;
};

// Shows the dialog modally at the top-left corner of parent (when given) with the
// process's error trail.
void ShowErrorDialog(QWidget* parent, int errorNo);

}  // namespace vmd
