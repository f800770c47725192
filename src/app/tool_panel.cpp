/*
 * Builds the left panel at fixed pixel positions and keeps its mode buttons and plane circles in
 * step with the state it is told. The constructor creates everything through addButton and
 * addCheck, which give each widget an object name; that name selects the icon, finds the button
 * again in button() and decides which one pressModeButton leaves down. The panel connects no
 * signals itself: its owner listens to the widgets and calls pressModeButton and showPlane to show
 * the result. Child widgets belong to the panel through Qt's parent ownership.
 */
#include "app/tool_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>

#include "app/tool_icons.h"

namespace vmd {

// A 10 by 10 circle that shows whether its plane is the current one.
class PlaneIndicator : public QWidget {
public:
    // The header only forward-declares this class, so code outside reaches the circles through
    // ToolPanel::showPlane.
    PlaneIndicator(const QString& name, QWidget* parent) : QWidget(parent) {
        setObjectName(name);
        setFixedSize(10, 10);
    }
    void setActive(bool active) {
        active_ = active;
        // Only schedules a repaint; the new colour appears when paintEvent next runs.
        update();
    }
    bool active() const { return active_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(active_ ? QColor(Qt::red) : QColor(Qt::white));
        // The half-pixel inset leaves room for the 1 pixel pen: the outline runs from 0 to 10 and
        // is not cut off at the widget's edge.
        p.drawEllipse(QRectF(0.5, 0.5, 9, 9));
    }

private:
    bool active_ = false;
};

namespace {

// Centres the label on a button of width w, with at least 52 pixels so that short buttons can
// carry longer words. For x = 54 and w = 38 the width is max(50, 52) = 52 and the left edge 54 +
// 19 - 26 = 47.
void LabelUnder(QWidget* panel, const QString& text, int x, int y, int w) {
    auto* label = new QLabel(text, panel);
    const int width = std::max(w + 12, 52);
    label->setGeometry(x + w / 2 - width / 2, y, width, 14);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

}  // namespace

ToolPanel::ToolPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("toolPanel"));
    setFixedWidth(kWidth);
    QFont small = font();
    // A size in pixels, not points, keeps the text in proportion to the fixed pixel layout on
    // screens of differing resolution. The children inherit this font.
    small.setPixelSize(12);
    setFont(small);

    addButton(QStringLiteral("openButton"), 6, 3, 38, 38, false, QStringLiteral("開く"), {},
              QStringLiteral("開く"));
    addButton(QStringLiteral("zoomInButton"), 6, 59, 38, 38, true, QStringLiteral("２倍に拡大表示"), {},
              QStringLiteral("拡大"));
    addButton(QStringLiteral("zoomOutButton"), 54, 59, 38, 38, true, QStringLiteral("1/2に縮小表示"), {},
              QStringLiteral("縮小"));
    addButton(QStringLiteral("zoomAllButton"), 102, 59, 38, 38, false, QStringLiteral("全体表示"), {},
              QStringLiteral("全体表示"));

    comboChange_ = new QComboBox(this);
    comboChange_->setObjectName(QStringLiteral("settingCombo"));
    comboChange_->addItems({QStringLiteral("設定1"), QStringLiteral("設定2"), QStringLiteral("設定3"),
                            QStringLiteral("設定２面同時")});
    comboChange_->setToolTip(QStringLiteral("設定を切り換える"));
    // Without focus, a click here does not take the keyboard away from the widget that has it.
    // addCheck does the same for the check boxes.
    comboChange_->setFocusPolicy(Qt::NoFocus);
    comboChange_->setGeometry(8, 124, 105, 20);

    addButton(QStringLiteral("referenceButton"), 6, 147, 38, 38, true, QStringLiteral("基準矩形を設定する"), {},
              QStringLiteral("基準矩形"));
    addButton(QStringLiteral("referenceOnePointButton"), 54, 147, 38, 38, true, QStringLiteral("基準矩形を設定する"), {},
              QStringLiteral("１点"));
    addButton(QStringLiteral("adjustReferenceButton"), 102, 147, 38, 38, true,
              QStringLiteral("基準矩形を調整する"), {}, QStringLiteral("調整"));
    addButton(QStringLiteral("baseLineWButton"), 6, 200, 27, 33, true, QStringLiteral("計測基準W"),
              QStringLiteral("W"), {});
    addButton(QStringLiteral("baseLineHButton"), 37, 200, 27, 33, true, QStringLiteral("計測基準H"),
              QStringLiteral("H"), {});
    addButton(QStringLiteral("adjustBaseLinesButton"), 69, 200, 27, 33, true,
              QStringLiteral("計測基準WH調整"), QStringLiteral("A"), {});
    checkLock_ = addCheck(QStringLiteral("lockBaseLinesCheck"), 116, 201, 17, 17, {});
    // Set during construction, before an owner can connect to the box, so no handler sees this as
    // a user's change.
    checkLock_->setChecked(true);
    LabelUnder(this, QStringLiteral("ロック"), 116, 219, 17);
    addButton(QStringLiteral("measurementBaseButton"), 6, 239, 38, 38, true, QStringLiteral("計測基準を設定する"), {},
              QStringLiteral("計測基準"));
    addButton(QStringLiteral("adjustMeasurementBaseButton"), 58, 239, 38, 38, true,
              QStringLiteral("計測基準を調整する"), {}, QStringLiteral("調整"));

    radioGroup_ = new QGroupBox(QStringLiteral("ｸﾞﾙｰﾌﾟ"), this);
    radioGroup_->setObjectName(QStringLiteral("groupChoice"));
    radioGroup_->setToolTip(QStringLiteral("グループを指定"));
    radioGroup_->setGeometry(4, 300, 97, 49);
    // The button group gives each radio button its number as id, so checkedId() is the group
    // number itself. The group box only frames the buttons and is the parent their coordinates
    // refer to.
    radioButtons_ = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QString::number(i), radioGroup_);
        r->setObjectName(QStringLiteral("groupChoice%1").arg(i));
        // Three columns filled from top to bottom: 0 2 4 over 1 3 5.
        r->setGeometry(6 + (i / 2) * 30, 15 + (i % 2) * 16, 30, 16);
        radioButtons_->addButton(r, i);
    }
    radioButtons_->button(0)->setChecked(true);

    // The empty hint leaves the button without a tooltip, and as ToolIcon has no picture for this
    // name the caption is shown.
    addButton(QStringLiteral("switchPlaneButton"), 8, 364, 61, 22, false, {}, QStringLiteral("基準切替"), {});
    shape1_ = new PlaneIndicator(QStringLiteral("plane1Indicator"), this);
    shape1_->move(24, 391);
    shape2_ = new PlaneIndicator(QStringLiteral("plane2Indicator"), this);
    shape2_->move(40, 391);
    checkBaseChangeAuto_ = addCheck(QStringLiteral("autoPlaneSwitchCheck"), 79, 367, 46, 17, QStringLiteral("自動"));

    checkDistanceMode_ = addCheck(QStringLiteral("continuousModeCheck"), 12, 418, 80, 17, QStringLiteral("連続ﾓｰﾄﾞ"));
    checkDistanceMode_->setToolTip(QStringLiteral("距離計測を連続モードにする"));
    addButton(QStringLiteral("distanceButton"), 6, 435, 38, 38, true, QStringLiteral("２点間の距離を求める"), {},
              QStringLiteral("距離"));
    addButton(QStringLiteral("adjustDistanceButton"), 54, 435, 38, 38, true, QStringLiteral("２点間を調整する"),
              {}, QStringLiteral("調整"));
    addButton(QStringLiteral("deleteDistanceButton"), 102, 435, 38, 38, true, QStringLiteral("２点間を削除する"),
              {}, QStringLiteral("削除"));

    checkPolygonMode_ = addCheck(QStringLiteral("polygonModeCheck"), 12, 498, 80, 17, QStringLiteral("多角形ﾓｰﾄﾞ"));
    checkPolygonMode_->setToolTip(QStringLiteral("面積範囲を多角形指定モードにする"));
    addButton(QStringLiteral("addAreaButton"), 6, 515, 38, 38, true, QStringLiteral("面積を加算する"), {},
              QStringLiteral("加算面積"));
    addButton(QStringLiteral("adjustAreaButton"), 54, 515, 38, 38, true, QStringLiteral("面積を調整する"), {},
              QStringLiteral("調整"));
    addButton(QStringLiteral("deleteAreaButton"), 102, 515, 38, 38, true, QStringLiteral("面積を削除する"), {},
              QStringLiteral("削除"));
    addButton(QStringLiteral("subtractAreaButton"), 6, 571, 38, 38, true, QStringLiteral("面積を減算する"), {},
              QStringLiteral("減算面積"));
    // The lowest label starts at 571 + 38 + 1 = 610 and is 14 high, so it ends at 624 and the
    // panel keeps 4 pixels below it.
    setMinimumHeight(628);
}

// An icon takes precedence over the caption, so caption matters only for names that ToolIcon does
// not know. Callers pass modeGroup for buttons that stay down while their mode is on.
QToolButton* ToolPanel::addButton(const QString& name, int x, int y, int w, int h, bool modeGroup,
                                  const QString& hint, const QString& caption, const QString& labelUnder) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setGeometry(x, y, w, h);
    if (!hint.isEmpty()) b->setToolTip(hint);
    const QIcon icon = ToolIcon(name);
    if (!icon.isNull()) {
        b->setIcon(icon);
        // Matches the size ToolIcon draws at, so the picture is shown unscaled.
        b->setIconSize(QSize(32, 32));
    } else {
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    if (modeGroup) {
        // A checkable button toggles itself when clicked, before the owner has decided on the
        // mode; pressModeButton then sets the final state. No exclusive QButtonGroup is used, as
        // that would not let all buttons be up.
        b->setCheckable(true);
        modeButtons_.append(b);
    }
    // The label begins 1 pixel below the button: for the row at y = 147 it fills 186 to 200, just
    // where the W and H buttons begin.
    if (!labelUnder.isEmpty()) LabelUnder(this, labelUnder, x, y + h + 1, w);
    return b;
}

QCheckBox* ToolPanel::addCheck(const QString& name, int x, int y, int w, int h, const QString& caption) {
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(name);
    c->setGeometry(x, y, w, h);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// Returns null when no tool button has this name, so a misspelt name shows up only at the caller.
QToolButton* ToolPanel::button(const QString& name) const { return findChild<QToolButton*>(name); }

void ToolPanel::pressModeButton(const QString& name) {
    // setChecked emits toggled for buttons whose state changes but never clicked, so a handler on
    // clicked is not called again from here. A name outside the mode group, like an empty one,
    // releases all.
    for (QToolButton* b : modeButtons_) b->setChecked(b->objectName() == name);
}

// Both circles are set on every call, so the previous plane needs no clearing.
void ToolPanel::showPlane(int currentPlane) {
    shape1_->setActive(currentPlane == 1);
    shape2_->setActive(currentPlane == 2);
}

}  // namespace vmd
