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
            focusNextChild();
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

}  // namespace

TFNameDlg::TFNameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FNameDlg"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(269, 90);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->move(8, 8);
    edit1_ = new NameEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setGeometry(16, 28, 241, 20);
    button1_ = new QPushButton(QStringLiteral("OK"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setGeometry(92, 60, 75, 21);
    connect(button1_, &QPushButton::clicked, this, &QDialog::accept);
}

void TFNameDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    edit1_->setFocus();
}

std::string name_dialog(TFNameDlg& dialog, const std::string& caption, const std::string& prompt) {
    ErrorFrame frame("name_dialog");
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.Label1()->setText(QString::fromStdString(prompt));
    dialog.Label1()->adjustSize();
    dialog.Edit1()->clear();
    dialog.exec();
    return CutNameTo20Bytes(dialog.Edit1()->text().toStdString());
}

}  // namespace vmd
