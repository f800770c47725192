/*
 * Builds a small fixed-size dialog that shows the menu's name and version, and produces the
 * version text of this build. The constructor lays everything out in absolute pixels, so the
 * positions depend on the fixed size. Its labels and button are children of the dialog, which
 * deletes them with itself.
 */
#include "cdmenu/info_box.h"

#include <QLabel>
#include <QScreen>

#include "cdmenu/menu_fonts.h"
#include "cdmenu/menu_ini/menu_version.h"
#include "cdmenu/menu_qcolor.h"
#include "cdmenu/shaped_button.h"

namespace vmd {

InfoBox::InfoBox(const QString& versionText, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("V.M.D. CD MENU"));
    setFixedSize(335, 127);
    QPalette pal = palette();
    // 15794175 is 0xF0FFFF in blue-green-red order, so red and green are 0xFF and blue 0xF0: light
    // yellow.
    pal.setColor(QPalette::Window, MenuQColor(15794175, Qt::white));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    title_ = new QLabel(QStringLiteral("V.M.D. CD MENU"), this);
    title_->setFont(MenuFont(kMenuArialBlack, 29));
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title_->setGeometry(0, 0, width(), 36);

    version_ = new QLabel(QStringLiteral("Version ") + versionText, this);
    QFont small = MenuFont(kMenuArialBlack, 12);
    small.setUnderline(true);
    version_->setFont(small);
    version_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The line ends where the title's last letter does, whatever the version's length.
    version_->setGeometry(8, 32, 311, 18);

    close_ = new ShapedButton(this);
    close_->setText(QStringLiteral("閉じる"));
    close_->setShape(ButtonShape::Ellipse);
    close_->setButtonColor(MenuQColor(12582911, Qt::white));
    close_->setFont(MenuFont(kMenuPGothic, 13));
    close_->setGeometry(128, 86, 71, 33);
    connect(close_, &QAbstractButton::clicked, this, &QDialog::accept);
    // Needs the size set above, since rect() supplies the half extents that are subtracted from
    // the screen's centre; without a screen the box is not moved.
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

QString CompiledMenuVersionText() {
    const MenuVersion v{VMD_VERSION_MAJOR, VMD_VERSION_MINOR, VMD_VERSION_PATCH, VMD_VERSION_BUILD,
                        VMD_VERSION_FLAG == 1};
    return QString::fromStdString(MenuVersionText(v));
}

}  // namespace vmd
