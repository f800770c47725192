#include "app/numeric_edit.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace vmd {

NumericEdit::NumericEdit(const QString& objectName, const QString& text, QWidget* parent) : QLineEdit(parent) {
    setObjectName(objectName);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A lone "." or "-." would not read as a number; a decimal point only follows a digit.
    static const QRegularExpression numeric(QStringLiteral("-?([0-9]+(\\.[0-9]*)?)?"));
    setValidator(new QRegularExpressionValidator(numeric, this));
    setText(text);
}

void NumericEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace vmd
