/*
 * Builds the image-processing form and carries values between its controls and a TEffectSettings.
 * setSettings fills the controls and settings reads them back; the buttons only end the dialog
 * with different result codes, so a caller loads the settings before exec() and reads them after
 * it. A track bar and its number box are linked by object name alone: sliderMoved asks valueBox
 * for the partner and writes the position there. Both the valueChanged signal and setSettings go
 * through sliderMoved, which keeps the boxes in step.
 */
#include "dialogs/effect_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "geometry/error_trail.h"

namespace vmd {

namespace {

constexpr int kTrackBarWidth = 280;
constexpr int kValueBoxWidth = 52;

// The starting "0" agrees with a new slider, whose value is 0 and lies inside all four ranges. The
// name matters, since valueBox finds the box by it. Without focus the box is skipped by the Tab
// key.
QLineEdit* ValueBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFixedWidth(kValueBoxWidth);
    return box;
}

QCheckBox* CheckBox(const QString& name, const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QPushButton* Button(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

EffectDialog::EffectDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("effectDialog"));
    setWindowTitle(QStringLiteral("画像処理"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    auto* rotateBox = new QGroupBox(QStringLiteral("回転"), this);
    rotateBox->setObjectName(QStringLiteral("rotationChoice"));
    rotate_ = new QButtonGroup(this);
    auto* rotateRow = new QHBoxLayout(rotateBox);
    const char* const rotations[] = {"0", "+90", "-90"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QLatin1String(rotations[i]), rotateBox);
        // The id is the value stored in Rotate: 0 for no turn, 1 for +90, 2 for -90. Reordering
        // the texts would change what stored settings mean.
        rotate_->addButton(radio, i);
        rotateRow->addWidget(radio);
    }
    rotateRow->addStretch();
    rotate_->button(0)->setChecked(true);

    auto* tracks = new QGridLayout;
    tracks->setColumnMinimumWidth(1, kTrackBarWidth);
    // Each row describes one track bar, and slot points to the member that receives it. The name
    // and box columns must end in the same word after their prefixes, or valueBox finds nothing.
    const struct {
        const char* label;
        const char* name;
        const char* box;
        int min, max, page;
        QSlider** slot;
    } rows[] = {
        {"ノイズ除去[0～255]", "TrackBar_Noise", "Edit_Noise", 0, 255, 16, &noise_},
        {"シャープネス[0～100]", "TrackBar_Sharp", "Edit_Sharp", 0, 100, 10, &sharp_},
        {"彩度[-100～+1000]", "TrackBar_Chroma", "Edit_Chroma", -100, 1000, 50, &chroma_},
        {"明るさ[-255～+255]", "TrackBar_RGBLevel", "Edit_RGBLevel", -255, 255, 16, &level_},
    };
    for (int r = 0; r < 4; ++r) {
        const auto& row = rows[r];
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QLatin1String(row.name));
        slider->setRange(row.min, row.max);
        slider->setPageStep(row.page);
        QLineEdit* box = ValueBox(QLatin1String(row.box), this);
        tracks->addWidget(new QLabel(QString::fromUtf8(row.label), this), r, 0);
        tracks->addWidget(slider, r, 1);
        tracks->addWidget(box, r, 2);
        *row.slot = slider;
        // The slider pointer is captured by value because the loop variable is gone by the time
        // the signal arrives.
        connect(slider, &QSlider::valueChanged, this, [this, slider] { sliderMoved(slider); });
    }

    auto* reverseBox = new QGroupBox(QStringLiteral("RGB反転"), this);
    reverseBox->setObjectName(QStringLiteral("invertGroup"));
    revRed_ = CheckBox(QStringLiteral("CheckBox_RevRed"), QStringLiteral("Red"), reverseBox);
    revGreen_ = CheckBox(QStringLiteral("CheckBox_RevGreen"), QStringLiteral("Green"), reverseBox);
    revBlue_ = CheckBox(QStringLiteral("CheckBox_RevBlue"), QStringLiteral("Blue"), reverseBox);
    auto* reverseRow = new QHBoxLayout(reverseBox);
    for (QCheckBox* box : {revRed_, revGreen_, revBlue_}) reverseRow->addWidget(box);
    reverseRow->addStretch();

    ok_ = Button(QStringLiteral("BitBtn1"), QStringLiteral("OK"), this);
    preview_ = Button(QStringLiteral("BitBtn3"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), this);
    abort_ = Button(QStringLiteral("BitBtn2"), QStringLiteral("中止"), this);
    // Enter in the dialog presses this button.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { done(Ok); });
    connect(preview_, &QPushButton::clicked, this, [this] { done(Preview); });
    connect(abort_, &QPushButton::clicked, this, [this] { done(Abort); });  // Esc ends the same way
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {ok_, preview_, abort_}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotateBox);
    layout->addLayout(tracks);
    layout->addWidget(reverseBox);
    layout->addLayout(buttons);
    // The layout holds the dialog at its preferred size, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// "TrackBar_Noise" becomes "Edit_Noise", which is then searched among the dialog's children. The
// result is null if no box has that name; sliderMoved uses it untested, so every track bar passed
// there needs its partner.
QLineEdit* EffectDialog::valueBox(const QSlider* trackBar) const {
    QString name = trackBar->objectName();
    name.replace(QStringLiteral("TrackBar_"), QStringLiteral("Edit_"));
    return findChild<QLineEdit*>(name);
}

void EffectDialog::sliderMoved(QSlider* trackBar) {
    ErrorFrame frame("TrackBar_Change");
    valueBox(trackBar)->setText(QString::number(trackBar->value()));
}

void EffectDialog::setSettings(const TEffectSettings& s) {
    // Only ids 0 to 2 exist and button() returns null for others, so a Rotate of 7 selects button
    // 0.
    rotate_->button(s.Rotate == 1 || s.Rotate == 2 ? s.Rotate : 0)->setChecked(true);
    // A track bar holds a value to its range itself.
    noise_->setValue(s.Noise);
    sharp_->setValue(s.Sharp);
    chroma_->setValue(s.Chroma);
    level_->setValue(s.RGBLevel);
    // setValue sends no signal when the value stays the same, so the boxes are written here in any
    // case.
    for (QSlider* bar : {noise_, sharp_, chroma_, level_}) sliderMoved(bar);
    // Any non-zero flag checks the box and reads back as 1: 9 goes in, 1 comes out.
    revRed_->setChecked(s.RevRed != 0);
    revGreen_->setChecked(s.RevGreen != 0);
    revBlue_->setChecked(s.RevBlue != 0);
}

TEffectSettings EffectDialog::settings() const {
    TEffectSettings s;
    // checkedId() is -1 when no button is checked; that is read as no turn.
    s.Rotate = std::max(0, rotate_->checkedId());
    s.Noise = noise_->value();
    s.Sharp = sharp_->value();
    s.Chroma = chroma_->value();
    s.RGBLevel = level_->value();
    s.RevRed = revRed_->isChecked() ? 1 : 0;
    s.RevGreen = revGreen_->isChecked() ? 1 : 0;
    s.RevBlue = revBlue_->isChecked() ? 1 : 0;
    return s;
}

void EffectDialog::showEvent(QShowEvent* e) {
    // The parent may be a child widget, so its top-level window is used, and the frame's corner
    // counts the title bar and border. Without a parent the position is left alone.
    if (QWidget* owner = parentWidget()) move(owner->window()->frameGeometry().topLeft());
    QDialog::showEvent(e);
}

}  // namespace vmd
