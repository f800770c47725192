#pragma once
// The scanner choice TFDScan (スキャンデバイスの選択＆読込実行): a list of the devices
// SANE finds with the default one chosen, OK and ｷｬﾝｾﾙ. OK closes it only when a device
// is chosen.
#include <QDialog>

class QComboBox;
class QPushButton;

namespace vmd {

class TFDScan : public QDialog {
    Q_OBJECT
public:
    explicit TFDScan(QWidget* parent = nullptr);

    QComboBox* ComboBox_DsName() const { return devices_; }
    QPushButton* BitBtn_Ok() const { return ok_; }
    QPushButton* BitBtn_Cancel() const { return cancel_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Places the dialog 20 pixels right of and below the main window's top-left corner.
    void FormCreate();
    // Fills the list from SANE (once, when the dialog first shows).
    void FormActivate();
    void BitBtn_OkClick();

    QComboBox* devices_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool filled_ = false;
};

}  // namespace vmd
