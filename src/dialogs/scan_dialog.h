#pragma once
// The scanner choice ScanDialog (スキャンデバイスの選択＆読込実行): a list of the devices
// SANE finds with the default one chosen, OK and ｷｬﾝｾﾙ. OK closes it only when a device
// is chosen.
#include <QDialog>

class QComboBox;
class QPushButton;

namespace vmd {

class ScanDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScanDialog(QWidget* parent = nullptr);

    QComboBox* deviceCombo() const { return devices_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Places the dialog 20 pixels right of and below the main window's top-left corner.
    void setUp();
    // Fills the list from SANE (once, when the dialog first shows).
    void onActivated();
    void okClicked();

    QComboBox* devices_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool filled_ = false;
};

}  // namespace vmd
