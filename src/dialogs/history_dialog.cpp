/*
 * Shows a history text file in a read-only window. ShowHistoryDialog names the file and runs the
 * dialog; the file itself is read only when the window is shown, by showEvent through onActivated,
 * and again at each later showing. LoadHistoryText turns the bytes into text with plain line
 * feeds.
 */
#include "dialogs/history_dialog.h"

#include <QFile>
#include <QFont>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "document/cp932.h"
#include "geometry/error_trail.h"

namespace vmd {

// Gives nullopt if the file can't be opened; an empty file gives an empty string, which is not an
// error.
std::optional<QString> LoadHistoryText(const QString& path) {
    ErrorFrame frame("LoadHistoryText");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::string bytes = file.readAll().toStdString();
    // Bytes that form valid UTF-8 are kept, less a leading byte order mark; others are converted
    // from CP932.
    if (IsValidUtf8(bytes)) {
        if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    } else {
        bytes = Cp932ToUtf8(bytes);
    }
    QString text = QString::fromStdString(bytes);
    // The pairs must go first: replacing single returns before them would turn "\r\n" into two
    // line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

HistoryDialog::HistoryDialog(const QString& historyFile, Prompter& prompter, QWidget* parent)
    : QDialog(parent), historyFile_(historyFile), prompter_(prompter) {
    setObjectName(QStringLiteral("historyDialog"));
    setWindowTitle(QStringLiteral("更新履歴"));
    // The system menu only: no minimise, maximise or help buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    historyText_ = new QPlainTextEdit(this);
    historyText_->setObjectName(QStringLiteral("historyText"));
    historyText_->setReadOnly(true);
    historyText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    historyText_->setAttribute(Qt::WA_InputMethodEnabled, false);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(13);
    historyText_->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(historyText_);
    resize(492, 166);
}

void HistoryDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    onActivated();
}

void HistoryDialog::onActivated() {
    ErrorFrame frame("FormActivate");
    // Clearing before the read keeps old text from staying on view when the file can't be opened.
    // The dialog then remains open and empty after the warning.
    historyText_->clear();
    const std::optional<QString> text = LoadHistoryText(historyFile_);
    if (!text) {
        prompter_.Warn("更新履歴ファイルが見つかりません.");
        return;
    }
    historyText_->setPlainText(*text);
}

void ShowHistoryDialog(QWidget* parent, const QString& exeFolder, Prompter& prompter) {
    ErrorFrame frame("ShowHistoryDialog");
    HistoryDialog dialog(exeFolder + QStringLiteral("/history.txt"), prompter, parent);
    if (parent) dialog.move(parent->frameGeometry().topLeft());
    dialog.exec();
}

}  // namespace vmd
