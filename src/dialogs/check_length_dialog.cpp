/*
 * Compares a fixed measured length with one the user types and refreshes the difference and the
 * verdict at each change of the text. The constructor builds the widgets and ties textChanged to
 * knownChanged, which parses the box, hands both lengths to CheckLength and fills the two result
 * labels. The measured value, its half width and the formats stay as members, so the sums use the
 * unrounded figures and not the label's text.
 */
#include "dialogs/check_length_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "geometry/length_check.h"
#include "geometry/ufunc.h"
#include "geometry/uncertainty_text.h"

namespace vmd {

namespace {

// The number v decides the sign and text is its finished form: 4.4 with "4" gives "+4", while zero
// and negative values keep text as it is.
QString Signed(const std::string& text, double v) {
    return QString::fromStdString(v > 0 ? "+" + text : text);
}

}  // namespace

CheckLengthDialog::CheckLengthDialog(double measured, double halfWidth, const RegionalFormats& fmt, QWidget* parent)
    : QDialog(parent), measuredValue_(measured), halfWidth_(halfWidth), fmt_(fmt) {
    setObjectName(QStringLiteral("checkLengthDialog"));
    setWindowTitle(QStringLiteral("検証寸法"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    measured_ = new QLabel(QString::fromStdString(LengthWithSpread(measured, halfWidth, fmt)), this);
    measured_->setObjectName(QStringLiteral("measuredLabel"));
    known_ = new QLineEdit(this);
    known_->setObjectName(QStringLiteral("knownLengthEdit"));
    known_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The empty string and an unfinished "12." both match, so typing can pass through them; a
    // sign, a letter or a leading point is refused.
    static const QRegularExpression numeric(QStringLiteral("([0-9]+(\\.[0-9]*)?)?"));
    known_->setValidator(new QRegularExpressionValidator(numeric, this));
    deviation_ = new QLabel(this);
    deviation_->setObjectName(QStringLiteral("deviationLabel"));
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("verdictLabel"));
    close_ = new QPushButton(QStringLiteral("閉じる"), this);
    close_->setObjectName(QStringLiteral("closeButton"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("計測値 (95%)"), this), 0, 0);
    grid->addWidget(measured_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("実測値"), this), 1, 0);
    grid->addWidget(known_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("㎜"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("差"), this), 2, 0);
    grid->addWidget(deviation_, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(verdict_);
    layout->addLayout(buttons);

    connect(known_, &QLineEdit::textChanged, this, &CheckLengthDialog::knownChanged);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void CheckLengthDialog::knownChanged() {
    const double known = StrToVal(known_->text().toStdString());
    // The negated test also catches NaN. A known length of 0 ends here with both labels blank, so
    // no percentage is taken of it.
    if (!(known > 0)) {
        deviation_->clear();
        verdict_->clear();
        return;
    }
    // The deviation is measured minus known: 1204.4 against 1200 gives 4.4, shown as +4 mm, and
    // 4.4 / 1200 gives +0.37 %.
    const LengthCheck c = CheckLength(measuredValue_, halfWidth_, known);
    deviation_->setText(Signed(FormatNumber(c.deviation, 0, fmt_), c.deviation) + QStringLiteral(" mm  (") +
                        Signed(FormatFixed(c.percent, 2), c.percent) + QStringLiteral(" %)"));
    verdict_->setText(QString::fromStdString(VerdictText(c.verdict)));
    // The last verdict asks the user to act: it is shown in the warning colour.
    verdict_->setStyleSheet(c.verdict == LengthVerdict::CheckReference ? QStringLiteral("color: #c00000;")
                                                                       : QString());
}

}  // namespace vmd
