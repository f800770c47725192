/*
 * Asks for a vertical and a horizontal slant angle, each of which can be typed or derived from two
 * depth boxes in its row. A change in a depth box rewrites the angle through SlantFromDepth;
 * nothing runs the other way, so typing an angle leaves the depths alone. Tab and Enter follow
 * separate paths through the boxes, both wired in the constructor. Values stay text throughout,
 * and the caller's two strings change only when the dialog is accepted.
 */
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

#include "dialogs/button_row.h"
#include "geometry/error_trail.h"
#include "geometry/measure.h"

namespace vmd {

namespace {

// A right-aligned box that takes only text reading as a number, so the number reader
// never meets a malformed value from it. Enter goes on to the box's own next stop (see
// the constructor of the dialog); a button as the stop is pressed.
class SlantEdit : public QLineEdit {
public:
    // Starts at "0", so a depth box holds a number before anything is typed. The grey background
    // is only a mark; the box can still be edited.
    SlantEdit(const QString& name, bool grey, QWidget* parent) : QLineEdit(QStringLiteral("0"), parent) {
        setObjectName(name);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The digits are optional so that a box can be cleared or begun with a minus: "", "-",
        // "12." and "-3.5" pass, while ".5", "1-2" and "1e3" do not.
        static const QRegularExpression numeric(QStringLiteral("-?([0-9]+(\\.[0-9]*)?)?"));
        setValidator(new QRegularExpressionValidator(numeric, this));
        setFixedWidth(72);
        if (grey) {
            QPalette p = palette();
            p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
            setPalette(p);
        }
    }

    // The stop is not owned. Without one, Enter moves to the next widget in tab order.
    void setEnterStop(QWidget* stop) { enterStop_ = stop; }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Accepted and not passed to the base class: QLineEdit leaves Enter to its parent, and
            // the dialog would then press its default button from whichever box has the focus.
            e->accept();
            // The button test comes first, as a button used as stop is to be pressed and not
            // merely focused. The cast also gives null when no stop is set.
            if (auto* button = qobject_cast<QPushButton*>(enterStop_)) button->click();
            else if (enterStop_) enterStop_->setFocus(Qt::TabFocusReason);
            else focusNextChild();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    QWidget* enterStop_ = nullptr;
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

    // Kept as SlantEdit pointers as well as in the members, because the Enter stops set further
    // down need this class, which is local to this source file.
    auto* slantV = new SlantEdit(QStringLiteral("chCalcEdit_SlantV"), false, this);
    auto* v1 = new SlantEdit(QStringLiteral("chCalcEdit_V1"), true, this);
    auto* v2 = new SlantEdit(QStringLiteral("chCalcEdit_V2"), true, this);
    auto* slantH = new SlantEdit(QStringLiteral("chCalcEdit_SlantH"), false, this);
    auto* h1 = new SlantEdit(QStringLiteral("chCalcEdit_H1"), true, this);
    auto* h2 = new SlantEdit(QStringLiteral("chCalcEdit_H2"), true, this);
    slantV_ = slantV;
    v1_ = v1;
    v2_ = v2;
    slantH_ = slantH;
    h1_ = h1;
    h2_ = h2;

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
    // presses that button.
    ok_->setAutoDefault(true);
    abort_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(abort_, &QPushButton::clicked, this, &QDialog::reject);

    QHBoxLayout* buttons = ButtonRow({ok_, abort_});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Ties the window to the size hint of its layout, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each call places the second widget right after the first, so the pairs have to be made in
    // this order to form one chain.
    setTabOrder(slantV_, v1_);
    setTabOrder(v1_, v2_);
    setTabOrder(v2_, slantH_);
    setTabOrder(slantH_, h1_);
    setTabOrder(h1_, h2_);
    setTabOrder(h2_, ok_);
    setTabOrder(ok_, abort_);
    // Tab visits every box; Enter passes the grey depth boxes by, since most users type
    // the angles themselves: from the vertical angle, one Enter reaches the horizontal
    // angle and a second one closes the dialog with OK. Typed into a depth, Enter goes on
    // to its Δ and from there to the next row.
    slantV->setEnterStop(slantH);
    v1->setEnterStop(v2);
    v2->setEnterStop(slantH);
    slantH->setEnterStop(ok_);
    h1->setEnterStop(h2);
    h2->setEnterStop(ok_);

    // Both boxes of a row share one slot, since the angle depends on both. Connected only now,
    // after the boxes received their initial "0". The angle boxes have no such connection, so
    // writing an angle cannot start a loop.
    connect(v1_, &QLineEdit::textChanged, this, &SlantDialog::v1Changed);
    connect(v2_, &QLineEdit::textChanged, this, &SlantDialog::v1Changed);
    connect(h1_, &QLineEdit::textChanged, this, &SlantDialog::h1Changed);
    connect(h2_, &QLineEdit::textChanged, this, &SlantDialog::h1Changed);
}

void SlantDialog::v1Changed() {
    ErrorFrame frame("chCalcEdit_V1Change");
    // Runs at each change of text, so a later edit of a depth replaces an angle typed by hand.
    slantV_->setText(QString::fromStdString(SlantFromDepth(v1_->text().toStdString(), v2_->text().toStdString())));
}

void SlantDialog::h1Changed() {
    ErrorFrame frame("chCalcEdit_H1Change");
    slantH_->setText(QString::fromStdString(SlantFromDepth(h1_->text().toStdString(), h2_->text().toStdString())));
}

void SlantDialog::placeLowerRightAt(QPoint globalPos) {
    // The dialog has not been shown yet, so its size has to be settled before the position is
    // worked out from it. A size of 300 by 150 and a click at 1000,600 give left 700 and top 450.
    adjustSize();
    const QSize size = frameGeometry().size().expandedTo(sizeHint());
    int left = std::max(0, globalPos.x() - size.width());
    int top = std::max(0, globalPos.y() - size.height());
    // A point on no screen gives null, and then only the lower bound of 0 applies.
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // QRect::right() is the last column inside, hence the + 1: an area from 0 to 1919 and a
        // width of 300 allow a left of at most 1620. The outer max wins when the dialog is wider
        // than the area, keeping its left edge visible.
        left = std::max(area.left(), std::min(left, area.right() + 1 - size.width()));
        top = std::max(area.top(), std::min(top, area.bottom() + 1 - size.height()));
    }
    move(left, top);
}

bool ShowSlantDialog(QWidget* parent, QPoint clickGlobal, std::string& slantV, std::string& slantH) {
    ErrorFrame frame("ShowSlantDialog");
    SlantDialog dialog(parent);
    // Sets the angles only. The depth boxes stay at "0" without a change signal, so the caller's
    // angles are not recomputed.
    dialog.slantVBox()->setText(QString::fromStdString(slantV));
    dialog.slantHBox()->setText(QString::fromStdString(slantH));
    dialog.placeLowerRightAt(clickGlobal);
    // Cancelling or closing returns here, with both strings as the caller passed them.
    if (dialog.exec() != QDialog::Accepted) return false;
    // Handed back as text without conversion, so an emptied box gives an empty string.
    slantV = dialog.slantVBox()->text().toStdString();
    slantH = dialog.slantHBox()->text().toStdString();
    return true;
}

}  // namespace vmd
