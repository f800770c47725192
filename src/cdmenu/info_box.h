#pragma once
// The disc menu's information box InfoBox: its name and version on light yellow,
// with a button that closes it.
#include <QDialog>
#include <QString>

class QLabel;

namespace vmd {

class ShapedButton;

class InfoBox : public QDialog {
    Q_OBJECT
public:
    // versionText: for example "1.1 R0 build 5".
    explicit InfoBox(const QString& versionText, QWidget* parent = nullptr);

    QLabel* TitleLabel() const { return title_; }
    QLabel* VersionLabel() const { return version_; }
    ShapedButton* CloseButton() const { return close_; }

private:
    QLabel* title_;
    QLabel* version_;
    ShapedButton* close_;
};

// The version of this build of the menu, as the box shows it.
QString CompiledMenuVersionText();

}  // namespace vmd
