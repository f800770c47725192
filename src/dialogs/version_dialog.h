#pragma once
// The version box TFDVersion (バージョン情報): the program's icon, its name and version.
#include <QDialog>
#include <QIcon>
#include <QString>

class QLabel;
class QPushButton;

namespace vmd {

class TFDVersion : public QDialog {
    Q_OBJECT
public:
    // versionText: the version as the title shows it, for example "1.0.0β".
    TFDVersion(const QIcon& icon, const QString& versionText, QWidget* parent = nullptr);

    QLabel* Image1() const { return image1_; }
    QLabel* Label_SystemName() const { return systemName_; }
    QLabel* Label_Version() const { return version_; }
    QPushButton* BitBtn_Ok() const { return ok_; }

private:
    QLabel* image1_;
    QLabel* systemName_;
    QLabel* version_;
    QPushButton* ok_;
};

// Shows the box modally at the top-left corner of parent (when given).
void ShowVersionDialog(QWidget* parent, const QIcon& icon, const QString& versionText);

}  // namespace vmd
