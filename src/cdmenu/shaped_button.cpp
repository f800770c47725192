/*
 * Paints a button from a vector outline and uses the same outline to decide what counts as a click
 * or as hovering. Mouse, leave and enabled-state events all end in one setter for the hover flag,
 * which repaints and emits the signals. Painting then reads that flag, the pressed state and the
 * colours, going from the shadow and body through the focus line to the caption.
 */
#include "cdmenu/shaped_button.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "cdmenu/button_shapes.h"

namespace vmd {

namespace {

const QColor kDisabledCaption(0x8C, 0x8C, 0x8C);

// The box the outline fills: one pixel is left at the right and bottom for the shadow.
QRectF OutlineBox(const QRect& rect) { return QRectF(rect).adjusted(0.5, 0.5, -1.5, -1.5); }

// Runs from top to bottom, with factors in percent. A raised button is lighter above and darker
// below; a pressed one is reversed, so it looks sunk in; a disabled one is almost flat.
QLinearGradient BodyGradient(const QColor& base, const QRectF& box, bool enabled, bool down) {
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    if (!enabled) {
        g.setColorAt(0, base.lighter(104));
        g.setColorAt(1, base);
    } else if (down) {
        g.setColorAt(0, base.darker(118));
        g.setColorAt(0.6, base.darker(104));
        g.setColorAt(1, base.lighter(104));
    } else {
        g.setColorAt(0, base.lighter(122));
        g.setColorAt(0.5, base);
        g.setColorAt(1, base.darker(116));
    }
    return g;
}

void PaintBody(QPainter& p, const QPainterPath& path, ButtonShape shape, const QRectF& box, const QColor& base,
               bool enabled, bool down) {
    // The shadow goes first, so that the body covers all but the one pixel it sticks out at the
    // right and bottom.
    if (enabled && !down) p.fillPath(path.translated(1, 1), QColor(0, 0, 0, 70));
    if (base.alpha() > 0) p.fillPath(path, BodyGradient(base, box, enabled, down));
    if (enabled && !down) {
        // A soft gloss over the upper half.
        p.save();
        // The gloss is a plain rectangle and needs the clip to stay inside the shape. Save and
        // restore end the clip before the outlines are stroked.
        p.setClipPath(path);
        QLinearGradient gloss(box.topLeft(), QPointF(box.left(), box.center().y()));
        gloss.setColorAt(0, QColor(255, 255, 255, 110));
        gloss.setColorAt(1, QColor(255, 255, 255, 15));
        p.fillRect(QRectF(box.topLeft(), QSizeF(box.width(), box.height() / 2)), gloss);
        p.restore();
        p.strokePath(ButtonPath(shape, box.adjusted(1, 1, -1, -1)), QPen(QColor(255, 255, 255, 120), 1));
    }
    // A fully transparent button has no fill and no colour to derive an edge from, so grey keeps
    // its outline visible.
    const QColor edge = base.alpha() > 0 ? base : QColor(0x80, 0x80, 0x80);
    p.strokePath(path, QPen(edge.darker(enabled ? 170 : 135), 1));
}

}  // namespace

ShapedButton::ShapedButton(QWidget* parent) : QAbstractButton(parent) {
    // Without tracking, move events come only while a mouse button is held, and crossing the
    // outline inside the widget would go unnoticed.
    setMouseTracking(true);
    // Focus comes by the Tab key and not by a click, so clicking does not bring up the dotted
    // line.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void ShapedButton::setShape(ButtonShape shape) {
    shape_ = shape;
    update();
}

void ShapedButton::setButtonColor(const QColor& color) {
    buttonColor_ = color;
    update();
}

void ShapedButton::setCaptionColor(const QColor& color) {
    captionColor_ = color;
    update();
}

void ShapedButton::setHoverCaptionColor(const QColor& color) {
    hoverCaptionColor_ = color;
    update();
}

QColor ShapedButton::currentCaptionColor() const {
    // Disabled is tested first and wins over any hover colour.
    if (!isEnabled()) return kDisabledCaption;
    if (hovered_ && hoverCaptionColor_.isValid()) return hoverCaptionColor_;
    return captionColor_;
}

QPainterPath ShapedButton::shapePath() const { return ButtonPath(shape_, OutlineBox(rect())); }

QSize ShapedButton::sizeHint() const {
    // The margins are 16 pixels at each side and 8 above and below the text.
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    return {text.width() + 32, text.height() + 16};
}

void ShapedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = OutlineBox(rect());
    const QPainterPath path = shapePath();
    const bool enabled = isEnabled();
    const bool down = isDown();
    PaintBody(p, path, shape_, box, buttonColor_, enabled, down);
    if (hasFocus()) {
        QPen dots(QColor(0, 0, 0, 150), 1, Qt::DotLine);
        p.strokePath(ButtonPath(shape_, box.adjusted(4, 4, -4, -4)), dots);
    }

    QFont f = font();
    f.setBold(enabled && hovered_);
    // The font is set up before the caption is shortened: bold text is wider, so it has to be
    // measured in the weight it is drawn with.
    p.setFont(f);
    // Shapes other than the rectangle narrow towards their ends, so the caption keeps half the
    // height free on each side. At 257 by 41 that is 20 pixels each, leaving 217 for the text.
    const int inset = shape_ == ButtonShape::Rectangle ? 6 : height() / 2;
    QRect textBox = rect().adjusted(inset, 0, -inset, -1);
    // The caption moves with the pressed look, by the same pixel the shadow took up.
    if (down) textBox.translate(1, 1);
    const QString caption = QFontMetrics(f).elidedText(text(), Qt::ElideRight, textBox.width(), Qt::TextShowMnemonic);
    // A light copy one pixel down and right, drawn under the grey caption, makes it look engraved.
    if (!enabled) {
        p.setPen(QColor(255, 255, 255, 200));
        p.drawText(textBox.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    }
    p.setPen(currentCaptionColor());
    p.drawText(textBox, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
}

// Tests the centre of the pixel: position (2, 2) is checked as (2.5, 2.5).
bool ShapedButton::hitButton(const QPoint& pos) const { return shapePath().contains(QPointF(pos) + QPointF(0.5, 0.5)); }

bool ShapedButton::event(QEvent* event) {
    // Qt shows the hint of a disabled widget; left unanswered, it goes to the window,
    // which has none.
    if (event->type() == QEvent::ToolTip && !isEnabled()) {
        event->ignore();
        return true;
    }
    return QAbstractButton::event(event);
}

void ShapedButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // A button disabled under the mouse must drop its hover state here, without waiting for the
    // mouse to leave, so that hoverLeft is still sent.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) setHovered(false);
}

void ShapedButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    // Qt sends Enter to disabled widgets too.
    setHovered(isEnabled() && hitButton(event->position().toPoint()));
}

void ShapedButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    setHovered(false);
}

void ShapedButton::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    // The widget's box is larger than most shapes, so hovering can begin and end here without any
    // enter or leave event.
    setHovered(hitButton(event->position().toPoint()));
}

void ShapedButton::setHovered(bool hovered) {
    // Many move events report the same state. Stopping here keeps hoverEntered and hoverLeft
    // strictly alternating and avoids needless repaints.
    if (hovered == hovered_) return;
    hovered_ = hovered;
    update();
    if (hovered) emit hoverEntered();
    else emit hoverLeft();
}

}  // namespace vmd
