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
constexpr double kMaxKijunMillimetres = 1e9;
const char* const kKijunTooLarge = "W と H は 1,000km（1000000000㎜）以下で入力してください.";

}  // namespace

HeaderBar::HeaderBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel1"));
    setFixedHeight(kHeight);
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);

    label(QStringLiteral("W"), 6, 12);
    kijunW_ = new NumericEdit(QStringLiteral("chCalcEdit_KijunW"), QStringLiteral("1000"), this);
    kijunW_->setGeometry(20, kEditTop, 64, kEditHeight);
    label(QStringLiteral("(㎜)"), 86, 30);
    label(QStringLiteral("H"), 122, 12);
    kijunH_ = new NumericEdit(QStringLiteral("chCalcEdit_KijunH"), QStringLiteral("1000"), this);
    kijunH_->setGeometry(136, kEditTop, 64, kEditHeight);
    label(QStringLiteral("(㎜)"), 202, 30);
    for (NumericEdit* box : {kijunW_, kijunH_}) box->setMagnitudeLimit(kMaxKijunMillimetres, QString::fromUtf8(kKijunTooLarge));
    label(QStringLiteral("@"), 238, 12);
    tanka_ = new NumericEdit(QStringLiteral("chCalcEdit_Tanka"), QStringLiteral("0"), this);
    tanka_->setGeometry(252, kEditTop, 80, kEditHeight);
    labelTanka_ = label(QString(), 334, 30);
    labelTanka_->setObjectName(QStringLiteral("Label_Tanka"));

    editInfo_ = new QLineEdit(this);
    editInfo_->setObjectName(QStringLiteral("Edit_Info"));
    editInfo_->setReadOnly(true);
    editInfo_->setFocusPolicy(Qt::NoFocus);
    QFont infoFont = editInfo_->font();
    infoFont.setPixelSize(13);
    editInfo_->setFont(infoFont);
    QPalette pal = editInfo_->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    editInfo_->setPalette(pal);
    editInfo_->setGeometry(368, kEditTop, 100, kEditHeight);
}

QLabel* HeaderBar::label(const QString& text, int x, int width) {
    auto* l = new QLabel(text, this);
    l->setGeometry(x, kEditTop, width, kEditHeight);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

void HeaderBar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    editInfo_->resize(std::max(0, width() - editInfo_->x() - 5), editInfo_->height());
}

}  // namespace vmd
