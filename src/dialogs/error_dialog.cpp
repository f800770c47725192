#include "dialogs/error_dialog.h"

#include <QFont>
#include <QTextEdit>
#include <QVBoxLayout>

#include "geometry/error_trail.h"

namespace vmd {

TFDError::TFDError(int errorNo, const std::vector<std::string>& trail, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FDError"));
    setWindowTitle(QStringLiteral("エラー情報"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    richEdit1_ = new QTextEdit(this);
    richEdit1_->setObjectName(QStringLiteral("RichEdit1"));
    richEdit1_->setReadOnly(true);
    richEdit1_->setAcceptRichText(false);
    richEdit1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEdit1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(QStringLiteral("ＭＳ 明朝"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(15);
    richEdit1_->setFont(font);

    // Plain text: a routine's name must never be read as markup.
    QStringList lines{QStringLiteral("ErrorNo = %1").arg(errorNo)};
    for (const std::string& line : trail) lines << QString::fromStdString(line);
    richEdit1_->setPlainText(lines.join(QLatin1Char('\n')));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(richEdit1_);
    setFixedSize(273, 292);
}

void ShowErrorDialog(QWidget* parent, int errorNo) {
    ErrorFrame frame("ShowErrorDialog");
    TFDError dialog(errorNo, ErrorTrail::instance().lines(), parent);
    if (parent) dialog.move(parent->frameGeometry().topLeft());
    dialog.exec();
}

}  // namespace vmd
