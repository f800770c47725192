/*
 * Shows an error number and the lines of the error trail as plain text in a small window of fixed
 * size. ShowErrorDialog takes the lines from the process-wide ErrorTrail, builds the dialog on the
 * stack and runs it modally. The text is put together once in the constructor, so an open dialog
 * doesn't follow later entries.
 */
#include "dialogs/error_dialog.h"

#include <QFont>
#include <QTextEdit>
#include <QVBoxLayout>

#include "geometry/error_trail.h"

namespace vmd {

ErrorDialog::ErrorDialog(int errorNo, const std::vector<std::string>& trail, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("errorDialog"));
    setWindowTitle(QStringLiteral("エラー情報"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    trailText_ = new QTextEdit(this);
    trailText_->setObjectName(QStringLiteral("trailText"));
    trailText_->setReadOnly(true);
    trailText_->setAcceptRichText(false);
    trailText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    trailText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(QStringLiteral("ＭＳ 明朝"));
    // The hint guides the choice of a substitute where the named font isn't installed.
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(15);
    trailText_->setFont(font);

    // Plain text: a routine's name must never be read as markup.
    QStringList lines{QStringLiteral("ErrorNo = %1").arg(errorNo)};
    for (const std::string& line : trail) lines << QString::fromStdString(line);
    trailText_->setPlainText(lines.join(QLatin1Char('\n')));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(trailText_);
    // With no margins in the layout, the text box fills this whole area.
    setFixedSize(273, 292);
}

void ShowErrorDialog(QWidget* parent, int errorNo) {
    ErrorFrame frame("ShowErrorDialog");
    ErrorDialog dialog(errorNo, ErrorTrail::instance().lines(), parent);
    if (parent) dialog.move(parent->frameGeometry().topLeft());
    dialog.exec();
}

}  // namespace vmd
