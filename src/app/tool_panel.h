#pragma once
// The left tool panel toolPanel: tool buttons with their labels, the setting combo box, the
// group radio group, the plane indicators and the mode check boxes, at fixed positions.
#include <QList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QToolButton;

namespace vmd {

class PlaneIndicator;

class ToolPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 149;

    explicit ToolPanel(QWidget* parent = nullptr);

    QToolButton* button(const QString& name) const;
    // The seventeen buttons of the exclusive mode group (which may also be all up).
    const QList<QToolButton*>& modeButtons() const { return modeButtons_; }
    QComboBox* comboChange() const { return comboChange_; }
    QGroupBox* radioGroup() const { return radioGroup_; }
    QButtonGroup* radioButtons() const { return radioButtons_; }
    QCheckBox* checkLock() const { return checkLock_; }
    QCheckBox* checkBaseChangeAuto() const { return checkBaseChangeAuto_; }
    QCheckBox* checkDistanceMode() const { return checkDistanceMode_; }
    QCheckBox* checkPolygonMode() const { return checkPolygonMode_; }

    // Presses the button of this name and releases the other mode buttons; an empty
    // name releases them all.
    void pressModeButton(const QString& name);
    // The two plane circles: plane 1 red and white, plane 2 white and red, else white.
    void showPlane(int currentPlane);

private:
    QToolButton* addButton(const QString& name, int x, int y, int w, int h, bool modeGroup, const QString& hint,
                           const QString& caption, const QString& labelUnder);
    QCheckBox* addCheck(const QString& name, int x, int y, int w, int h, const QString& caption);

    QList<QToolButton*> modeButtons_;
    QComboBox* comboChange_;
    QGroupBox* radioGroup_;
    QButtonGroup* radioButtons_;
    QCheckBox* checkLock_;
    QCheckBox* checkBaseChangeAuto_;
    QCheckBox* checkDistanceMode_;
    QCheckBox* checkPolygonMode_;
    PlaneIndicator* shape1_;
    PlaneIndicator* shape2_;
};

}  // namespace vmd
