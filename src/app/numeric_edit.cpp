/*
 * Holds a text box to plain numbers through a validator that answers only Acceptable or Invalid,
 * so a refused edit leaves the text as it was and raises inputRejected. The validator notes
 * whether its latest refusal was about size, and the box reads that note to decide on the tip.
 * offerText runs the same check itself, because setText is not held back by a validator.
 */
#include "app/numeric_edit.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QToolTip>
#include <QValidator>
#include <cmath>
#include <limits>

#include "geometry/ufunc.h"

namespace vmd {

class NumericEdit::Validator : public QValidator {
public:
    explicit Validator(QObject* parent) : QValidator(parent) {}

    State validate(QString& input, int&) const override {
        // A lone "." or "-." would not read as a number; a decimal point only follows a digit.
        static const QRegularExpression numeric(QStringLiteral("\\A-?([0-9]+(\\.[0-9]*)?)?\\z"));
        // Cleared before the pattern test, so a mistyped letter after an oversized number brings
        // up no size tip.
        tooLarge_ = false;
        if (!numeric.match(input).hasMatch()) return Invalid;
        // 309 digits already read as infinity; nothing built from such a size ends well.
        const double v = StrToVal(input.toStdString());
        // The limit itself is allowed: with 100, "100" passes while "100.5" and "-101" are
        // refused.
        if (!std::isfinite(v) || std::fabs(v) > limit) {
            tooLarge_ = true;
            return Invalid;
        }
        return Acceptable;
    }

    double limit = std::numeric_limits<double>::max();
    bool refusedAsTooLarge() const { return tooLarge_; }

private:
    mutable bool tooLarge_ = false;
};

NumericEdit::NumericEdit(const QString& objectName, const QString& text, QWidget* parent)
    : QLineEdit(parent), validator_(new Validator(this)), message_(QStringLiteral("数値が大きすぎます.")) {
    setObjectName(objectName);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(validator_);
    setText(text);
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (validator_->refusedAsTooLarge()) showRefusal();
    });
}

void NumericEdit::setMagnitudeLimit(double limit, const QString& message) {
    validator_->limit = limit;
    message_ = message;
}

bool NumericEdit::offerText(const QString& text) {
    QString candidate = text;
    int position = 0;
    if (validator_->validate(candidate, position) != QValidator::Acceptable) {
        showRefusal();
        return false;
    }
    setText(text);
    return true;
}

void NumericEdit::showRefusal() {
    QToolTip::showText(mapToGlobal(QPoint(0, height())), message_, this);
}

void NumericEdit::keyPressEvent(QKeyEvent* e) {
    // Handled before QLineEdit sees the key, so Enter moves the focus without emitting
    // returnPressed.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace vmd
