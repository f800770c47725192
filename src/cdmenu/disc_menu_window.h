#pragma once
// The disc menu's window DiscMenuWindow: a title, up to ten buttons that start programs and
// documents of the disc, an explanation area, and buttons to read the manual, browse the
// disc and end. Everything it shows comes from discmenu.ini in the menu's folder.
#include <QImage>
#include <QWidget>
#include <array>

#include "cdmenu/menu_ini/menu_settings.h"
#include "cdmenu/program_launcher.h"

class QLabel;

namespace vmd {

class ClickArea;
class ShapedButton;

class DiscMenuWindow : public QWidget {
    Q_OBJECT
public:
    // menuFolder: the folder of the menu's program, holding discmenu.ini and discmenu.txt.
    // An empty opener hands documents and folders to the desktop.
    explicit DiscMenuWindow(const QString& menuFolder, ProgramLauncher::DesktopOpener opener = {},
                       QWidget* parent = nullptr);

    // With a trailing "/".
    const QString& MenuFolder() const { return menuFolder_; }
    const MenuSettings& Settings() const { return settings_; }
    const QImage& Wallpaper() const { return wall_; }
    ProgramLauncher* Launcher() const { return launcher_; }

    QLabel* Title() const { return title_; }
    QLabel* explanationLabel() const { return explanationLabel_; }
    ClickArea* versionLink() const { return versionLink_; }
    ShapedButton* MenuButton(int n) const { return buttons_.at(n); }
    ShapedButton* manualButton() const { return rmb_; }
    ShapedButton* browseButton() const { return crb_; }
    ShapedButton* endButton() const { return cme_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void setUp();
    void SetUpMenuButton(int n);
    void PlaceBottomButtons();

    void menuButtonClicked(int n);
    void menuButtonEntered(int n);
    void menuButtonLeft(int n);
    void manualButtonClicked();
    void browseButtonClicked();
    void versionLinkClicked();

    QString menuFolder_;
    MenuSettings settings_;
    QImage wall_;
    QImage logo_;
    QImage txt_;
    ProgramLauncher* launcher_ = nullptr;

    QLabel* title_ = nullptr;
    QLabel* explanationLabel_ = nullptr;
    ClickArea* versionLink_ = nullptr;
    std::array<ShapedButton*, kMenuButtonCount + 1> buttons_{};  // 1..10
    ShapedButton* rmb_ = nullptr;
    ShapedButton* crb_ = nullptr;
    ShapedButton* cme_ = nullptr;
};

}  // namespace vmd
