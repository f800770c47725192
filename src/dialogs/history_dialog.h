#pragma once
// The update history dialog HistoryDialog (更新履歴): history.txt beside the program, read
// again each time the dialog is shown. Escape closes it.
#include <QDialog>
#include <QString>
#include <optional>

#include "document/prompt.h"

class QPlainTextEdit;

namespace vmd {

// The text of a history file: UTF-8 when the bytes are valid UTF-8 (a byte-order mark
// dropped), else Shift-JIS as older files were written; line ends become "\n".
// nullopt when the file cannot be opened.
std::optional<QString> LoadHistoryText(const QString& path);

class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    HistoryDialog(const QString& historyFile, Prompter& prompter, QWidget* parent = nullptr);

    QPlainTextEdit* historyText() const { return historyText_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Loads the file into the memo; a missing file leaves it empty and says so.
    void onActivated();

    QString historyFile_;
    Prompter& prompter_;
    QPlainTextEdit* historyText_;
};

// Shows exeFolder/history.txt modally at the top-left corner of parent (when given).
void ShowHistoryDialog(QWidget* parent, const QString& exeFolder, Prompter& prompter);

}  // namespace vmd
