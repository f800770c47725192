/*
 * Asks for a short name in a small modal dialog that is meant to be used again and again. AskName
 * resets the caption, prompt and text, runs the dialog and reads the box afterwards, whatever way
 * it was closed. Each showing centres the window and puts the focus into the box.
 */
#include "dialogs/name_dialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "document/document.h"
#include "geometry/error_trail.h"

namespace vmd {

namespace {

// Enter in the box goes on to the OK button instead of closing the dialog at once.
class NameEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // The button is created after the box, so it is next in the focus order. Accepting the
            // event and skipping the base class keeps the key from reaching the dialog, where it
            // would press the default button.
            focusNextChild();
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

}  // namespace

NameDialog::NameDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("nameDialog"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(269, 90);
    promptLabel_ = new QLabel(this);
    promptLabel_->setObjectName(QStringLiteral("promptLabel"));
    promptLabel_->move(8, 8);
    nameEdit_ = new NameEdit(this);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setGeometry(16, 28, 241, 20);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(92, 60, 75, 21);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void NameDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centred on the area that taskbars leave free, at every showing, even if the user moved
        // the dialog before.
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    nameEdit_->setFocus();
}

std::string AskName(NameDialog& dialog, const std::string& caption, const std::string& prompt) {
    ErrorFrame frame("name_dialog");
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.promptLabel()->setText(QString::fromStdString(prompt));
    dialog.promptLabel()->adjustSize();
    // The dialog outlives the call, so the last name would still be in the box.
    dialog.nameEdit()->clear();
    dialog.exec();
    return CutNameTo20Bytes(dialog.nameEdit()->text().toStdString());
}

}  // namespace vmd
