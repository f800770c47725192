#include "dialogs/history_dialog.h"

#include <QFile>
#include <QFont>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "document/cp932.h"
#include "geometry/error_trail.h"

namespace vmd {

std::optional<QString> LoadHistoryText(const QString& path) {
    ErrorFrame frame("LoadHistoryText");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::string bytes = file.readAll().toStdString();
    if (IsValidUtf8(bytes)) {
        if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    } else {
        bytes = Cp932ToUtf8(bytes);
    }
    QString text = QString::fromStdString(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

TFDHistory::TFDHistory(const QString& historyFile, Prompter& prompter, QWidget* parent)
    : QDialog(parent), historyFile_(historyFile), prompter_(prompter) {
    setObjectName(QStringLiteral("FDHistory"));
    setWindowTitle(QStringLiteral("更新履歴"));
    // The system menu only: no minimise, maximise or help buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    memo1_->setReadOnly(true);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1_->setAttribute(Qt::WA_InputMethodEnabled, false);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(13);
    memo1_->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo1_);
    resize(492, 166);
}

void TFDHistory::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

void TFDHistory::FormActivate() {
    ErrorFrame frame("FormActivate");
    memo1_->clear();
    const std::optional<QString> text = LoadHistoryText(historyFile_);
    if (!text) {
        prompter_.Warn("更新履歴ファイルが見つかりません.");
        return;
    }
    memo1_->setPlainText(*text);
}

void ShowHistoryDialog(QWidget* parent, const QString& exeFolder, Prompter& prompter) {
    ErrorFrame frame("ShowHistoryDialog");
    TFDHistory dialog(exeFolder + QStringLiteral("/history.txt"), prompter, parent);
    if (parent) dialog.move(parent->frameGeometry().topLeft());
    dialog.exec();
}

}  // namespace vmd
