/*
 * Builds the settings form and moves values between its controls and an AppSettings record held by
 * reference. The constructor creates the controls, binds the colour panels to record fields and
 * then loads the current values; from there on, edits live in the controls alone until okClicked
 * converts the numbers and writes the record. The list of colour bindings has to be filled before
 * the load, because loading, lookup by name and storing all walk it. Colours are kept as integers
 * with red in the lowest byte and become a QColor only for painting and choosing.
 */
#include "dialogs/settings_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dialogs/button_row.h"
#include "geometry/error_trail.h"
#include "geometry/ufunc.h"

namespace vmd {

namespace {

// A lower bound, not the final size: the constructor grows it where the layout asks for more.
constexpr QSize kClientSize(416, 304);

// Red sits in the low byte, so 0x00336699 gives red 0x99, green 0x66 and blue 0x33. The high byte
// has no place in the result, which is why a value must not be rebuilt from its displayed colour.
QColor ColorFromValue(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// Reverse packing: red 0x12, green 0x34, blue 0x56 gives 0x00563412. The high byte of the result
// is zero.
int32_t ValueFromColor(const QColor& c) {
    return static_cast<int32_t>(static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
                                (static_cast<uint32_t>(c.blue()) << 16));
}

QLineEdit* NumberEdit(const QString& name, int32_t value, QWidget* parent) {
    auto* edit = new QLineEdit(QString::number(value), parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Five digits set the width only, not the length of the input; longer text can still be typed,
    // and the range is applied when OK converts it.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    return edit;
}

QCheckBox* CheckBox(const QString& name, const QString& caption, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// One edit box with the label after it, inside a titled group.
QGroupBox* NumberGroup(const QString& title, QLineEdit* edit, const QString& after, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(group);
    row->addWidget(edit);
    // Adding the widgets to this layout makes the group their parent, so an edit box created with
    // the dialog as parent moves into the group here.
    row->addWidget(new QLabel(after, group));
    row->addStretch();
    return group;
}

}  // namespace

int32_t ClampedSetting(const std::string& text, int32_t minimum, int32_t maximum) {
    ErrorFrame frame("ClampedSetting");
    // Clamped while still a double: a huge or infinite text must not overflow the integer.
    const double whole = std::trunc(StrToVal(text));
    // Written as a negated comparison so that a NaN, which fails any ordering test, also ends at
    // the minimum instead of reaching the cast. With the range 0 to 100, "-0.7" is cut to negative
    // zero, passes this test and is stored as 0.
    if (!(whole >= minimum)) return minimum;
    if (whole > maximum) return maximum;
    // Both bounds hold here, so the cast is always in range: "12.9" within 8 to 20 arrives as 12.0
    // and gives 12.
    return static_cast<int32_t>(whole);
}

ColorPanel::ColorPanel(const QString& name, int32_t color, QWidget* parent) : QFrame(parent), value_(color) {
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // A child widget does not paint its palette background by itself; without this the colour set
    // in setColorValue would not show.
    setAutoFillBackground(true);
    setFixedSize(48, 18);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("色設定"));
    setColorValue(color);
}

void ColorPanel::setColorValue(int32_t value) {
    // The integer is kept beside the palette colour because the palette takes only the low three
    // bytes.
    value_ = value;
    QPalette p = palette();
    p.setColor(QPalette::Window, ColorFromValue(value));
    setPalette(p);
}

void ColorPanel::mouseReleaseEvent(QMouseEvent* e) {
    // Counts as a click only if the left button is released inside the panel, so dragging off
    // before letting go cancels it. The connected slot runs the colour dialog to its end before
    // the base class handler below is reached.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    QFrame::mouseReleaseEvent(e);
}

// The record is held by reference and must outlive the dialog. The false and 0 given to the
// controls below are placeholders that onActivated replaces at the end.
SettingsDialog::SettingsDialog(AppSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("settingsDialog"));
    setWindowTitle(QStringLiteral("環境設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    panWindow_ = CheckBox(QStringLiteral("CheckBox_PanWindow"), QStringLiteral("PanWindow"), false, this);
    panWindowSize_ = NumberEdit(QStringLiteral("Edit_PanWindowSize"), 0, this);
    drawTextSize_ = NumberEdit(QStringLiteral("Edit_DrawTextSize"), 0, this);
    deleteTempLimit_ = NumberEdit(QStringLiteral("Edit_DeleteTempLimit"), 0, this);
    shortCutButton_ =
        CheckBox(QStringLiteral("CheckBox_ShortCutButton"), QStringLiteral("ショートカットボタン"), false, this);
    adjustDraw_ = CheckBox(QStringLiteral("CheckBox_AdjustDraw"), QStringLiteral("調整中の描画"), false, this);
    pd25_ = CheckBox(QStringLiteral("CheckBox_PD25"), QStringLiteral("ＰＤ２５データ読込"), false, this);
    pd25_->setToolTip(QStringLiteral("ＨＩＬＴＩのレーザー計測器をお持ちでない方はチェックを入れないで下さい"));
    spaceNameInput_ =
        CheckBox(QStringLiteral("CheckBox_SpaceNameInput"), QStringLiteral("面積エリア名称入力"), false, this);

    auto* panRow = new QHBoxLayout;
    panRow->addWidget(panWindow_);
    panRow->addWidget(panWindowSize_);
    panRow->addWidget(new QLabel(QStringLiteral("ﾋﾟｸｾﾙ"), this));
    panRow->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(panRow);
    left->addWidget(NumberGroup(QStringLiteral("フォントサイズ"), drawTextSize_, QStringLiteral("(8～20)"), this));
    left->addWidget(NumberGroup(QStringLiteral("作業ファイル削除"), deleteTempLimit_, QStringLiteral("日後"), this));
    left->addWidget(shortCutButton_);
    left->addWidget(adjustDraw_);
    left->addWidget(pd25_);
    auto* pd25Note = new QLabel(QStringLiteral("（↑通常はチェック無し）"), this);
    pd25Note->setObjectName(QStringLiteral("laserMeterNote"));
    left->addWidget(pd25Note);
    left->addWidget(spaceNameInput_);
    left->addStretch();

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    // Enter in one of the edit boxes therefore presses OK.
    ok_->setDefault(true);
    abort_ = new QPushButton(QStringLiteral("中止"), this);
    abort_->setObjectName(QStringLiteral("abortButton"));
    // OK goes through okClicked, which stores first and then accepts; the other button goes
    // straight to reject, so the record is left alone.
    connect(ok_, &QPushButton::clicked, this, &SettingsDialog::okClicked);
    connect(abort_, &QPushButton::clicked, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(12);
    columns->addWidget(makeColorColumns(), 0, Qt::AlignTop);

    QHBoxLayout* buttons = ButtonRow({ok_, abort_});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addStretch();
    layout->addLayout(buttons);

    // Has to follow makeColorColumns, since the load walks the colour bindings made there.
    onActivated();
    setFixedSize(sizeHint().expandedTo(kClientSize));
}

// Creates two panels per table row, the second column bound to the field of the second colour, and
// records each pair of panel and field in colors_.
QWidget* SettingsDialog::makeColorColumns() {
    struct Row {
        const char* caption;
        const char* name;
        int32_t AppSettings::*first;
        int32_t AppSettings::*second;
    };
    // Pointers to members name a field without tying it to a record, so this one table serves any
    // AppSettings. A new row here is also loaded and stored, with no change to onActivated or
    // okClicked.
    static const Row rows[] = {
        {"基準矩形", "Base", &AppSettings::ColorBase, &AppSettings::ColorBase2},
        {"交線", "CrossLine", &AppSettings::ColorCrossLine, &AppSettings::ColorCrossLine2},
        {"基準WH", "BaseLine", &AppSettings::ColorBaseLine, &AppSettings::ColorBaseLine2},
        {"計測基準", "BaseUnit", &AppSettings::ColorBaseUnit, &AppSettings::ColorBaseUnit2},
        {"距離計測", "Distance", &AppSettings::ColorDistance, &AppSettings::ColorDistance2},
        {"面積加算", "SpaceAdd", &AppSettings::ColorSpaceAdd, &AppSettings::ColorSpaceAdd2},
        {"面積減算", "SpaceSub", &AppSettings::ColorSpaceSub, &AppSettings::ColorSpaceSub2},
    };
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(6);
    grid->addWidget(new QLabel(QStringLiteral("色設定"), box), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("色設定２"), box), 0, 2, Qt::AlignCenter);
    // Row 0 holds the column headings. After the seven rows r is 8, where the note below spans
    // both colour columns.
    int r = 1;
    for (const Row& row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.caption), box), r, 0);
        // The object name is the key for colorPanel(): "SpaceSub" gives "Panel_Color_SpaceSub"
        // and, for the second column, "Panel_Color_SpaceSub2".
        const QString base = QStringLiteral("Panel_Color_") + QString::fromUtf8(row.name);
        auto* first = new ColorPanel(base, settings_.*row.first, box);
        auto* second = new ColorPanel(base + QStringLiteral("2"), settings_.*row.second, box);
        grid->addWidget(first, r, 1, Qt::AlignCenter);
        grid->addWidget(second, r, 2, Qt::AlignCenter);
        colors_.push_back({first, row.first});
        colors_.push_back({second, row.second});
        ++r;
    }
    grid->addWidget(new QLabel(QStringLiteral("↑基準６点入力時有効"), box), r, 1, 1, 2, Qt::AlignRight);
    // The lambda copies the panel pointer, because the loop variable is gone by the time a click
    // arrives.
    for (const ColorBinding& c : colors_)
        connect(c.panel, &ColorPanel::clicked, this, [this, p = c.panel] { colorPanelClicked(p); });
    return box;
}

// Called from the constructor only, not on each activation of the window; a reload after the
// colour dialog closes would throw away edits not yet stored.
void SettingsDialog::onActivated() {
    ErrorFrame frame("FormActivate");
    panWindow_->setChecked(settings_.PanWindowFlag);
    panWindowSize_->setText(QString::number(settings_.PanWindowPixels));
    drawTextSize_->setText(QString::number(settings_.DrawTextSize));
    deleteTempLimit_->setText(QString::number(settings_.DeleteTempLimit));
    shortCutButton_->setChecked(settings_.ShortCutButtonFlag);
    adjustDraw_->setChecked(settings_.AdjustDrawFlag);
    pd25_->setChecked(settings_.PD25Flag);
    spaceNameInput_->setChecked(settings_.SpaceNameInputFlag);
    for (const ColorBinding& c : colors_) c.panel->setColorValue(settings_.*c.field);
}

// Exact match on the object name; an unknown name gives a null pointer.
ColorPanel* SettingsDialog::colorPanel(const QString& name) const {
    for (const ColorBinding& c : colors_)
        if (c.panel->objectName() == name) return c.panel;
    return nullptr;
}

void SettingsDialog::colorPanelClicked(ColorPanel* panel) {
    ErrorFrame frame("Panel_ColorClick");
    const QColor chosen =
        QColorDialog::getColor(ColorFromValue(panel->colorValue()), this, QString(), QColorDialog::DontUseNativeDialog);
    // Cancelling returns an invalid colour and leaves the panel's integer as it was. Confirming
    // packs the value anew, even for the same colour, so 0x8000000F would become 0x0000000F.
    if (chosen.isValid()) panel->setColorValue(ValueFromColor(chosen));
}

void SettingsDialog::okClicked() {
    ErrorFrame frame("BitBtn_OkClick");
    // Each conversion can throw, so the results wait in locals. With "400" here and "5-3" as the
    // deletion limit, the throw comes after 400 was converted but before it reaches the record. A
    // number out of range does not throw; it is stored clamped.
    const int32_t panPixels = ClampedSetting(panWindowSize_->text().toStdString(), kPanWindowPixelsRange.min,
                                              kPanWindowPixelsRange.max);
    const int32_t textSize = ClampedSetting(drawTextSize_->text().toStdString(), kDrawTextSizeRange.min,
                                              kDrawTextSizeRange.max);
    const int32_t deleteLimit = ClampedSetting(deleteTempLimit_->text().toStdString(), kDeleteTempLimitRange.min,
                                              kDeleteTempLimitRange.max);
    settings_.PanWindowFlag = panWindow_->isChecked();
    settings_.PanWindowPixels = panPixels;
    settings_.DrawTextSize = textSize;
    settings_.DeleteTempLimit = deleteLimit;
    settings_.ShortCutButtonFlag = shortCutButton_->isChecked();
    settings_.AdjustDrawFlag = adjustDraw_->isChecked();
    settings_.PD25Flag = pd25_->isChecked();
    settings_.SpaceNameInputFlag = spaceNameInput_->isChecked();
    // Takes the panel's integer, not its background colour, so the high byte survives.
    for (const ColorBinding& c : colors_) settings_.*c.field = c.panel->colorValue();
    // Comes last, so an accepted result means the record is already complete.
    accept();
}

bool ShowSettingsDialog(QWidget* parent, AppSettings& settings) {
    ErrorFrame frame("ShowPropertyDialog");
    SettingsDialog dialog(settings, parent);
    if (parent) dialog.move(parent->frameGeometry().topLeft());
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace vmd
