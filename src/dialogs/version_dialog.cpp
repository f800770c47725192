/*
 * Lays out a small fixed-size box with an icon, two greyed labels and an OK button, and runs it
 * modally. The constructor places everything by pixel position, and ShowVersionDialog creates the
 * box on the stack, moves it to the parent and waits in exec() until it is closed.
 */
#include "dialogs/version_dialog.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "geometry/error_trail.h"

namespace vmd {

namespace {

QLabel* GreyLabel(const QString& name, const QString& text, const QFont& font, QPoint at, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setEnabled(false);  // drawn in the disabled (grey) style
    label->move(at);
    // Comes after setFont, since the size depends on the font; the parent owns the label.
    label->adjustSize();
    return label;
}

}  // namespace

VersionDialog::VersionDialog(const QIcon& icon, const QString& versionText, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("versionDialog"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(250, 124);

    iconLabel_ = new QLabel(this);
    iconLabel_->setObjectName(QStringLiteral("iconLabel"));
    iconLabel_->setGeometry(16, 0, 33, 33);
    iconLabel_->setPixmap(icon.pixmap(QSize(33, 33)));

    QFont nameFont(QStringLiteral("Times New Roman"));
    // Lets Qt choose another serif font where Times New Roman is not installed.
    nameFont.setStyleHint(QFont::Serif);
    nameFont.setPixelSize(19);
    nameFont.setBold(true);
    systemName_ = GreyLabel(QStringLiteral("Label_SystemName"), QStringLiteral("Vermada"), nameFont, {56, 8}, this);

    QFont versionFont = font();
    versionFont.setPixelSize(13);
    versionFont.setBold(true);
    version_ = GreyLabel(QStringLiteral("versionLabel"), QStringLiteral("Version ") + versionText, versionFont,
                         {136, 28}, this);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setGeometry(88, 96, 75, 25);
    // Enter presses the default button; Escape closes the box through QDialog itself.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowVersionDialog(QWidget* parent, const QIcon& icon, const QString& versionText) {
    ErrorFrame frame("ShowVersionDialog");
    VersionDialog dialog(icon, versionText, parent);
    // Uses the frame, title bar included. Without a parent the position is left to Qt and the
    // window system.
    if (parent) dialog.move(parent->frameGeometry().topLeft());
    dialog.exec();
}

}  // namespace vmd
