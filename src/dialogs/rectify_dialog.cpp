/*
 * Lets the user set the scale and the rectangle of a rectified picture and shows at once what size
 * comes out. The text boxes hold the only state: each change reads them all again, passes the
 * numbers to FrameOf, and shows either the size or the reason there is no frame. The same reading
 * answers frame(), so the caller gets the frame that the label described and that enabled OK.
 */
#include "dialogs/rectify_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/button_row.h"
#include "geometry/number_format.h"

namespace vmd {

namespace {

QLineEdit* NumberEdit(const QString& name, const std::string& text, bool negative, QWidget* parent) {
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The patterns also match unfinished input, such as an empty box, "-" or "12.", so a number
    // can be typed key by key. A validated box may therefore hold no number, which read() deals
    // with. A minus sign is allowed only where `negative` is set.
    static const QRegularExpression signedNumber(QStringLiteral("-?([0-9]+(\\.[0-9]*)?)?"));
    static const QRegularExpression number(QStringLiteral("([0-9]+(\\.[0-9]*)?)?"));
    // The edit owns its validator, which is deleted with it.
    edit->setValidator(new QRegularExpressionValidator(negative ? signedNumber : number, edit));
    return edit;
}

std::string Mm(double v) { return FormatFixed(v, 0); }

}  // namespace

RectifyDialog::RectifyDialog(const PlaneRect& rect, double mmPerPixel, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("rectifyDialog"));
    setWindowTitle(QStringLiteral("正面画像の作成"));
    // Three decimals, then the zeros at the end and a bare point are dropped: 2.500 becomes 2.5
    // and 2.000 becomes 2. The loop stops once the point is gone, so 10.000 gives 10 and not 1.
    std::string scale = FormatFixed(mmPerPixel, 3);
    while (scale.find('.') != std::string::npos && (scale.back() == '0' || scale.back() == '.')) scale.pop_back();
    scale_ = NumberEdit(QStringLiteral("scaleEdit"), scale, false, this);
    // Whole millimetres, outwards, so the extent stays inside.
    left_ = NumberEdit(QStringLiteral("leftEdit"), Mm(std::floor(rect.left)), true, this);
    // The lower edges are rounded down and the upper ones up: -600.5 starts as -601, while a right
    // edge of 1499.2 starts as 1500.
    bottom_ = NumberEdit(QStringLiteral("bottomEdit"), Mm(std::floor(rect.bottom)), true, this);
    right_ = NumberEdit(QStringLiteral("rightEdit"), Mm(std::ceil(rect.right)), true, this);
    top_ = NumberEdit(QStringLiteral("topEdit"), Mm(std::ceil(rect.top)), true, this);
    overlays_ = new QCheckBox(QStringLiteral("計測図形を描く"), this);
    overlays_->setObjectName(QStringLiteral("overlaysCheck"));
    size_ = new QLabel(this);
    size_->setObjectName(QStringLiteral("sizeLabel"));
    size_->setWordWrap(true);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));

    auto* grid = new QGridLayout;
    // One line of the grid: caption, box and unit.
    const auto row = [&](int r, const QString& caption, QLineEdit* edit, const QString& unit) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(new QLabel(unit, this), r, 2);
    };
    row(0, QStringLiteral("縮尺（1 画素）"), scale_, QStringLiteral("㎜"));
    row(1, QStringLiteral("範囲 左 (X)"), left_, QStringLiteral("㎜"));
    row(2, QStringLiteral("範囲 右 (X)"), right_, QStringLiteral("㎜"));
    row(3, QStringLiteral("範囲 下 (Y)"), bottom_, QStringLiteral("㎜"));
    row(4, QStringLiteral("範囲 上 (Y)"), top_, QStringLiteral("㎜"));
    auto* note = new QLabel(QStringLiteral("座標は面の上の実寸（原点は計測基準の中心、Y は上向き）で、"
                                           "ＤＸＦファイルと同じです。"),
                            this);
    note->setWordWrap(true);
    QHBoxLayout* buttons = ButtonRow({ok_, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addWidget(overlays_);
    layout->addWidget(size_);
    layout->addLayout(buttons);

    // Connected to textChanged, which also reports text set by the program, so setText updates the
    // size and the OK button too.
    for (QLineEdit* e : {scale_, left_, bottom_, right_, top_})
        connect(e, &QLineEdit::textChanged, this, &RectifyDialog::valuesChanged);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The first texts were set before the connections, so the label and the OK button need this
    // call to match them.
    valuesChanged();
}

std::optional<RectifyFrame> RectifyDialog::read(std::string* why) const {
    // A box left empty or half typed ("-") reads as no number, and the values give no frame.
    const auto value = [](const QLineEdit* e) {
        bool ok = false;
        const double v = e->text().toDouble(&ok);
        // NAN marks the box as unreadable; a 0 in its place would pass for an edge that was typed.
        return ok ? v : NAN;
    };
    // PlaneRect takes left, bottom, right, top, which is not the order of the rows on the screen.
    const PlaneRect rect{value(left_), value(bottom_), value(right_), value(top_)};
    return FrameOf(rect, value(scale_), why);
}

// Read anew from the boxes at each call; the null pointer says that the reason is not wanted.
std::optional<RectifyFrame> RectifyDialog::frame() const { return read(nullptr); }

bool RectifyDialog::overlays() const { return overlays_->isChecked(); }

// The size and the scale note, or the reason the values give no picture.
void RectifyDialog::valuesChanged() {
    std::string why;
    const auto f = read(&why);
    // While OK is disabled, Enter does not accept the dialog either, although OK is the default
    // button.
    ok_->setEnabled(f.has_value());
    if (!f) {
        size_->setText(QString::fromStdString(why));
        size_->setStyleSheet(QStringLiteral("color: #c00000;"));
        return;
    }
    // Takes away the red that an earlier error may have left.
    size_->setStyleSheet(QString());
    size_->setText(QStringLiteral("出力画像: %1 × %2 画素、1 画素 = %3 ㎜（画像ファイルとワールドファイルに記録）")
                       .arg(f->width)
                       .arg(f->height)
                       .arg(QString::fromStdString(FormatGeneral(f->mmPerPixel))));
}

}  // namespace vmd
