#pragma once
// The version box VersionDialog (バージョン情報): the program's icon, its name and version.
#include <QDialog>
#include <QIcon>
#include <QString>

class QLabel;
class QPushButton;

namespace vmd {

class VersionDialog : public QDialog {
    Q_OBJECT
public:
    // versionText: the version as the title shows it, for example "1.0.0β".
    VersionDialog(const QIcon& icon, const QString& versionText, QWidget* parent = nullptr);

    QLabel* iconLabel() const { return iconLabel_; }
    QLabel* systemNameLabel() const { return systemName_; }
    QLabel* versionLabel() const { return version_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLabel* iconLabel_;
    QLabel* systemName_;
    QLabel* version_;
    QPushButton* ok_;
};

// Shows the box modally at the top-left corner of parent (when given).
void ShowVersionDialog(QWidget* parent, const QIcon& icon, const QString& versionText);

}  // namespace vmd
