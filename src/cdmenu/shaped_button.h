#pragma once
// A push button in one of six shapes, filled with its own colour; while the mouse is over
// the shape its caption turns to the hover colour, in bold. A disabled button takes no
// input, the mouse over it included: it is never hovered and shows no hint.
#include <QAbstractButton>
#include <QColor>

#include "cdmenu/menu_ini/menu_settings.h"

namespace vmd {

class ShapedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ShapedButton(QWidget* parent = nullptr);

    void setShape(ButtonShape shape);
    ButtonShape shape() const { return shape_; }
    void setButtonColor(const QColor& color);
    QColor buttonColor() const { return buttonColor_; }
    void setCaptionColor(const QColor& color);
    QColor captionColor() const { return captionColor_; }
    // An invalid colour (the default) keeps the caption colour under the mouse.
    void setHoverCaptionColor(const QColor& color);
    QColor hoverCaptionColor() const { return hoverCaptionColor_; }

    bool isHovered() const { return hovered_; }
    // The colour and boldness the caption is painted with now.
    QColor currentCaptionColor() const;
    bool currentCaptionBold() const { return hovered_; }
    // The outline in widget coordinates; clicks count only inside it.
    QPainterPath shapePath() const;

    QSize sizeHint() const override;

signals:
    void hoverEntered();
    void hoverLeft();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setHovered(bool hovered);

    ButtonShape shape_ = ButtonShape::Rectangle;
    QColor buttonColor_{0xE3, 0xE3, 0xE3};
    QColor captionColor_{Qt::black};
    QColor hoverCaptionColor_;
    bool hovered_ = false;
};

}  // namespace vmd
