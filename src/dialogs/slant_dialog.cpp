#include "dialogs/slant_dialog.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "geometry/error_trail.h"
#include "geometry/measure.h"

namespace vmd {

namespace {

// A right-aligned box that takes only text reading as a number, so the number reader
// never meets a malformed value from it; Enter moves on to the next field.
class SlantEdit : public QLineEdit {
public:
    SlantEdit(const QString& name, bool grey, QWidget* parent) : QLineEdit(QStringLiteral("0"), parent) {
        setObjectName(name);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        static const QRegularExpression numeric(QStringLiteral("-?([0-9]+(\\.[0-9]*)?)?"));
        setValidator(new QRegularExpressionValidator(numeric, this));
        setFixedWidth(72);
        if (grey) {
            QPalette p = palette();
            p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
            setPalette(p);
        }
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            focusNextChild();
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

QLabel* Label(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignCenter) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(align);
    return label;
}

}  // namespace

SlantDialog::SlantDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("slantDialog"));
    setWindowTitle(QStringLiteral("傾斜設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    slantV_ = new SlantEdit(QStringLiteral("chCalcEdit_SlantV"), false, this);
    v1_ = new SlantEdit(QStringLiteral("chCalcEdit_V1"), true, this);
    v2_ = new SlantEdit(QStringLiteral("chCalcEdit_V2"), true, this);
    slantH_ = new SlantEdit(QStringLiteral("chCalcEdit_SlantH"), false, this);
    h1_ = new SlantEdit(QStringLiteral("chCalcEdit_H1"), true, this);
    h2_ = new SlantEdit(QStringLiteral("chCalcEdit_H2"), true, this);

    auto* grid = new QGridLayout;
    grid->addWidget(Label(QStringLiteral("傾斜角度"), this), 0, 1);
    grid->addWidget(Label(QStringLiteral("奥行き"), this), 0, 3);
    grid->addWidget(Label(QStringLiteral("Δ"), this), 0, 4);
    grid->addWidget(Label(QStringLiteral("垂直方向"), this, Qt::AlignLeft | Qt::AlignVCenter), 1, 0);
    grid->addWidget(slantV_, 1, 1);
    grid->addWidget(Label(QStringLiteral("←"), this), 1, 2);
    grid->addWidget(v1_, 1, 3);
    grid->addWidget(v2_, 1, 4);
    grid->addWidget(Label(QStringLiteral("水平方向"), this, Qt::AlignLeft | Qt::AlignVCenter), 2, 0);
    grid->addWidget(slantH_, 2, 1);
    grid->addWidget(Label(QStringLiteral("←"), this), 2, 2);
    grid->addWidget(h1_, 2, 3);
    grid->addWidget(h2_, 2, 4);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    abort_ = new QPushButton(QStringLiteral("キャンセル"), this);
    abort_->setObjectName(QStringLiteral("abortButton"));
    // Enter in a box moves on (the boxes take it themselves); Enter on a button
    // presses that button, so the way through the dialog can end on OK.
    ok_->setAutoDefault(true);
    abort_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(abort_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(abort_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(slantV_, v1_);
    setTabOrder(v1_, v2_);
    setTabOrder(v2_, slantH_);
    setTabOrder(slantH_, h1_);
    setTabOrder(h1_, h2_);
    setTabOrder(h2_, ok_);
    setTabOrder(ok_, abort_);

    connect(v1_, &QLineEdit::textChanged, this, &SlantDialog::v1Changed);
    connect(v2_, &QLineEdit::textChanged, this, &SlantDialog::v1Changed);
    connect(h1_, &QLineEdit::textChanged, this, &SlantDialog::h1Changed);
    connect(h2_, &QLineEdit::textChanged, this, &SlantDialog::h1Changed);
}

void SlantDialog::v1Changed() {
    ErrorFrame frame("chCalcEdit_V1Change");
    slantV_->setText(QString::fromStdString(SlantFromDepth(v1_->text().toStdString(), v2_->text().toStdString())));
}

void SlantDialog::h1Changed() {
    ErrorFrame frame("chCalcEdit_H1Change");
    slantH_->setText(QString::fromStdString(SlantFromDepth(h1_->text().toStdString(), h2_->text().toStdString())));
}

void SlantDialog::placeLowerRightAt(QPoint globalPos) {
    adjustSize();
    const QSize size = frameGeometry().size().expandedTo(sizeHint());
    int left = std::max(0, globalPos.x() - size.width());
    int top = std::max(0, globalPos.y() - size.height());
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        left = std::max(area.left(), std::min(left, area.right() + 1 - size.width()));
        top = std::max(area.top(), std::min(top, area.bottom() + 1 - size.height()));
    }
    move(left, top);
}

bool ShowSlantDialog(QWidget* parent, QPoint clickGlobal, std::string& slantV, std::string& slantH) {
    ErrorFrame frame("ShowSlantDialog");
    SlantDialog dialog(parent);
    dialog.slantVBox()->setText(QString::fromStdString(slantV));
    dialog.slantHBox()->setText(QString::fromStdString(slantH));
    dialog.placeLowerRightAt(clickGlobal);
    if (dialog.exec() != QDialog::Accepted) return false;
    slantV = dialog.slantVBox()->text().toStdString();
    slantH = dialog.slantHBox()->text().toStdString();
    return true;
}

}  // namespace vmd
