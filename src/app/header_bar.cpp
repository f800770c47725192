/*
 * Builds the fixed-height bar of boxes and labels at hand-set pixel positions, without a layout
 * object. The constructor makes the children, which the bar owns as their Qt parent, and gives W
 * and H a common limit with its message. Only the result line changes size later, when resizeEvent
 * stretches it to the bar's width. Other code reaches the boxes through the pointers the bar hands
 * out.
 */
#include "app/header_bar.h"

#include <QLabel>
#include <QLineEdit>

#include "app/numeric_edit.h"

namespace vmd {

namespace {

constexpr int kEditTop = 3;
constexpr int kEditHeight = 21;

// No real wall is longer than 1,000 km; a larger W or H is a typing slip, and the grid
// walk should never be asked to cover it.
constexpr double kMaxSizeMillimetres = 1e9;
const char* const kSizeTooLarge = "W と H は 1,000km（1000000000㎜）以下で入力してください.";

}  // namespace

HeaderBar::HeaderBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("headerBar"));
    setFixedHeight(kHeight);
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);

    label(QStringLiteral("W"), 6, 12);
    widthBox_ = new NumericEdit(QStringLiteral("referenceWidthBox"), QStringLiteral("1000"), this);
    widthBox_->setGeometry(20, kEditTop, 64, kEditHeight);
    label(QStringLiteral("(㎜)"), 86, 30);
    label(QStringLiteral("H"), 122, 12);
    heightBox_ = new NumericEdit(QStringLiteral("referenceHeightBox"), QStringLiteral("1000"), this);
    heightBox_->setGeometry(136, kEditTop, 64, kEditHeight);
    label(QStringLiteral("(㎜)"), 202, 30);
    for (NumericEdit* box : {widthBox_, heightBox_}) box->setMagnitudeLimit(kMaxSizeMillimetres, QString::fromUtf8(kSizeTooLarge));
    label(QStringLiteral("@"), 238, 12);
    unitPriceBox_ = new NumericEdit(QStringLiteral("unitPriceBox"), QStringLiteral("0"), this);
    unitPriceBox_->setGeometry(252, kEditTop, 80, kEditHeight);
    // Starts empty; the pointer is kept so that the unit can be set later.
    unitPriceLabel_ = label(QString(), 334, 30);
    unitPriceLabel_->setObjectName(QStringLiteral("unitPriceLabel"));

    resultLine_ = new QLineEdit(this);
    resultLine_->setObjectName(QStringLiteral("resultLine"));
    resultLine_->setReadOnly(true);
    // Without a focus policy the read-only line is skipped by Tab and takes no keys from the
    // boxes.
    resultLine_->setFocusPolicy(Qt::NoFocus);
    QFont infoFont = resultLine_->font();
    infoFont.setPixelSize(13);
    resultLine_->setFont(infoFont);
    QPalette pal = resultLine_->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    resultLine_->setPalette(pal);
    // The width of 100 holds only until the first resizeEvent.
    resultLine_->setGeometry(368, kEditTop, 100, kEditHeight);
}

QLabel* HeaderBar::label(const QString& text, int x, int width) {
    auto* l = new QLabel(text, this);
    l->setGeometry(x, kEditTop, width, kEditHeight);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

void HeaderBar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A bar 500 wide gives 500 - 368 - 5 = 127; below 373 the width stays 0 instead of going
    // negative.
    resultLine_->resize(std::max(0, width() - resultLine_->x() - 5), resultLine_->height());
}

}  // namespace vmd
