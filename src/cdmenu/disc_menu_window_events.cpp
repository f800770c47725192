// What the disc menu's window does when it is used: buttons pressed, the mouse over
// them, painting and closing.
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QStorageInfo>

#include "cdmenu/info_box.h"
#include "cdmenu/disc_menu_window.h"
#include "cdmenu/shaped_button.h"

namespace vmd {

namespace {

// A lowered one-pixel frame: shadow above and left, light below and right.
void PaintBevel(QPainter& p, const QRect& r) {
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

void DiscMenuWindow::menuButtonClicked(int n) {
    if (n < 1 || n > kMenuButtonCount) return;
    const TMenuData& m = settings_.menus[n];
    const QString command = QString::fromStdString(m.command).trimmed();
    if (command.isEmpty()) return;
    const int code = launcher_->Open(command, QString::fromStdString(m.parameters).trimmed());
    if (code <= 32) {
        QMessageBox box(QMessageBox::Critical, windowTitle(),
                        QStringLiteral("正常に実行できませんでした. (ERRCODE:%1)").arg(code), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    // The menu paints on but takes no input until the program it started has ended.
    if (launcher_->ProgramRunning()) setEnabled(false);
}

void DiscMenuWindow::menuButtonEntered(int n) { explanationLabel_->setText(QString::fromStdString(settings_.menus[n].explanation)); }

void DiscMenuWindow::menuButtonLeft(int) { explanationLabel_->clear(); }

void DiscMenuWindow::manualButtonClicked() {
    const QString manual = menuFolder_ + QStringLiteral("discmenu.txt");
    if (QFileInfo(manual).isFile()) launcher_->OpenWithDesktop(manual);
}

void DiscMenuWindow::browseButtonClicked() { launcher_->OpenWithDesktop(QStorageInfo(menuFolder_).rootPath()); }

void DiscMenuWindow::versionLinkClicked() {
    InfoBox box(CompiledMenuVersionText(), this);
    box.exec();
}

void DiscMenuWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (settings_.wallTile == 1) {
        if (!wall_.isNull()) p.drawTiledPixmap(rect(), QPixmap::fromImage(wall_));
    } else {
        p.drawImage(0, 0, wall_);
    }
    p.drawImage(16, height() - logo_.height() - 3, logo_);
    p.drawImage(76, height() - txt_.height() - 3, txt_);
    PaintBevel(p, QRect(16, 12, 523, 45));
    PaintBevel(p, QRect(16, 319, 520, 53));
}

void DiscMenuWindow::closeEvent(QCloseEvent* event) {
    // While a program started from the menu runs, the menu takes no input, its close
    // button included.
    if (launcher_->ProgramRunning()) event->ignore();
    else event->accept();
}

}  // namespace vmd
