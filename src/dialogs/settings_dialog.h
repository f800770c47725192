#pragma once
// The settings dialog SettingsDialog (環境設定): pan window, drawn font size, deletion age
// of work files, button panel, drawing while adjusting, laser-meter import, area-name
// prompt and the fourteen overlay colours. It edits the in-memory settings only; they
// reach vmd.ini when the program closes.
#include <QDialog>
#include <QFrame>
#include <cstdint>
#include <string>
#include <vector>

#include "document/app_settings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vmd {

// A number typed into the dialog as it is stored: read with StrToVal, the fraction cut
// off, then held inside [minimum, maximum]. A text without a number gives the minimum
// (0 clamped); a malformed number raises the conversion error of StrToVal.
int32_t ClampedSetting(const std::string& text, int32_t minimum, int32_t maximum);

// A colour panel: shows its colour as its background; a click offers the colour dialog.
class ColorPanel : public QFrame {
    Q_OBJECT
public:
    ColorPanel(const QString& name, int32_t color, QWidget* parent);

    // The colour as a 0x00BBGGRR value. A value never changed in the dialog comes back
    // exactly as it came in, high byte included.
    int32_t colorValue() const { return value_; }
    void setColorValue(int32_t value);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int32_t value_;
};

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // The controls are loaded from settings; OK writes them back into the same record.
    explicit SettingsDialog(AppSettings& settings, QWidget* parent = nullptr);

    QCheckBox* panWindowCheck() const { return panWindow_; }
    QLineEdit* panWindowSizeEdit() const { return panWindowSize_; }
    QLineEdit* textSizeEdit() const { return drawTextSize_; }
    QLineEdit* deleteTempLimitEdit() const { return deleteTempLimit_; }
    QCheckBox* shortcutButtonsCheck() const { return shortCutButton_; }
    QCheckBox* adjustDrawCheck() const { return adjustDraw_; }
    QCheckBox* laserMeterCheck() const { return pd25_; }
    QCheckBox* areaNameInputCheck() const { return spaceNameInput_; }
    // By object name, for example "Panel_Color_Base" or "Panel_Color_SpaceSub2".
    ColorPanel* colorPanel(const QString& name) const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* abortButton() const { return abort_; }

    // Copies every control into the settings and closes with OK. The numbers are all
    // converted before anything is stored, so a malformed one stores nothing.
    void okClicked();
    // Offers the colour dialog preset with the panel's colour; a confirmed choice goes
    // into the panel only.
    void colorPanelClicked(ColorPanel* panel);

private:
    struct ColorBinding {
        ColorPanel* panel;
        int32_t AppSettings::*field;
    };

    void onActivated();
    QWidget* makeColorColumns();

    AppSettings& settings_;
    QCheckBox* panWindow_;
    QLineEdit* panWindowSize_;
    QLineEdit* drawTextSize_;
    QLineEdit* deleteTempLimit_;
    QCheckBox* shortCutButton_;
    QCheckBox* adjustDraw_;
    QCheckBox* pd25_;
    QCheckBox* spaceNameInput_;
    std::vector<ColorBinding> colors_;
    QPushButton* ok_;
    QPushButton* abort_;
};

// Shows the dialog modally at the top-left corner of parent (when given) over the
// settings; true when OK stored the controls, false when 中止 or closing stored nothing.
// The caller then applies the pan window and button panel settings.
bool ShowPropertyDialog(QWidget* parent, AppSettings& settings);

}  // namespace vmd
