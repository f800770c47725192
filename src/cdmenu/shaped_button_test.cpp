/*
 * Shows real buttons in a window, sends them simulated mouse input and checks both their state and
 * their pixels. A helper gives every button the same three clearly different colours: yellow for
 * the body, blue for the caption and red for the caption under the mouse. Counting pixels of one
 * colour in a grabbed image therefore tells which caption was painted, without comparing whole
 * pictures.
 */
#include "cdmenu/shaped_button.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "cdmenu/menu_fonts.h"

namespace vmd {
namespace {

// Counting leaves room for differences in font rendering: the tests ask for more than 20 matching
// pixels or for none.
int CountPixels(const QImage& image, const std::function<bool(QColor)>& match) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += match(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// The limits are loose because the gradient and the smoothed edges shift the pure colours.
bool IsYellow(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 90; }
// Lighter towards the top of the gradient and under the gloss, but still yellow.
bool IsYellowish(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < c.red() - 50; }
bool IsRed(QColor c) { return c.red() > 170 && c.green() < 90 && c.blue() < 90; }
bool IsBlue(QColor c) { return c.blue() > 170 && c.red() < 90 && c.green() < 90; }

// The window is declared before the button because the button's initializer uses it as parent. The
// window also owns the button and deletes it, so the raw pointer needs no delete.
struct ShownButton {
    QWidget window;
    ShapedButton* button = new ShapedButton(&window);

    explicit ShownButton(ButtonShape shape, QSize size = {257, 41}) {
        // Leaves 10 pixels of window around the button on every side.
        window.resize(size.width() + 20, size.height() + 20);
        button->setGeometry(10, 10, size.width(), size.height());
        button->setShape(shape);
        button->setFont(MenuFont(kMenuGothic, 16));
        button->setText(QStringLiteral("Setup"));
        button->setButtonColor(Qt::yellow);
        button->setCaptionColor(Qt::blue);
        button->setHoverCaptionColor(Qt::red);
        window.show();
        // Mouse events and grabs are only meaningful once the window is really on the screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST(ShapedButton, SixShapesTakeClicksOnlyInsideTheirOutline) {
    // With a height of 41 the left middle point is (2, 20), where each of the shapes reaches close
    // to the left edge; near the corner only the rectangle does.
    const int h = 41;
    const struct {
        ButtonShape shape;
        QPoint corner;  // near the box's top-left corner
        QPoint leftMiddle;
        bool cornerHits;
    } cases[] = {
        {ButtonShape::Rectangle, {2, 2}, {2, h / 2}, true},
        {ButtonShape::RoundRect, {2, 2}, {2, h / 2}, false},
        {ButtonShape::Ellipse, {2, 2}, {2, h / 2}, false},
        {ButtonShape::Polygon, {2, 2}, {2, h / 2}, false},
        {ButtonShape::CutCorners, {2, 2}, {2, h / 2}, false},
        {ButtonShape::Oval, {2, 2}, {2, h / 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        ShownButton shown(c.shape);
        QSignalSpy clicked(shown.button, &QAbstractButton::clicked);
        QTest::mouseClick(shown.button, Qt::LeftButton, {}, QPoint(128, 20));
        QTest::mouseClick(shown.button, Qt::LeftButton, {}, c.leftMiddle);
        // The centre and the left middle must both count; the corner click that follows adds a
        // third only for the rectangle.
        EXPECT_EQ(clicked.count(), 2);
        QTest::mouseClick(shown.button, Qt::LeftButton, {}, c.corner);
        EXPECT_EQ(clicked.count(), c.cornerHits ? 3 : 2);

        // The fill is the button colour inside the outline and nowhere outside it.
        const QImage image = shown.button->grab().toImage();
        // Row 30 lies below the gloss, which ends at half the height, so the stricter yellow test
        // holds. The corner is under the gloss and needs the looser one.
        EXPECT_TRUE(IsYellow(image.pixelColor(60, 30)));
        EXPECT_EQ(IsYellowish(image.pixelColor(c.corner)), c.cornerHits);
        EXPECT_GT(CountPixels(image, IsBlue), 20);  // the caption
    }
}

TEST(ShapedButton, HoverInsideTheShapeTurnsTheCaptionToTheHoverColourInBold) {
    ShownButton shown(ButtonShape::Ellipse);
    ShapedButton* b = shown.button;
    QSignalSpy entered(b, &ShapedButton::hoverEntered);
    QSignalSpy left(b, &ShapedButton::hoverLeft);
    // The outline box runs from 0.5 to 255.5 across and from 0.5 to 39.5 down. For an ellipse
    // filling it, the point (2.5, 2.5) gives about 0.97 + 0.81 = 1.78, and anything above 1 is
    // outside.
    QTest::mouseMove(b, QPoint(2, 2));  // inside the box, outside the ellipse
    EXPECT_FALSE(b->isHovered());
    QTest::mouseMove(b, QPoint(128, 20));
    // Simulated moves may arrive through the event loop, so the state is awaited for up to two
    // seconds and not read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return b->isHovered(); }, 2000));
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(b->currentCaptionColor(), QColor(Qt::red));
    EXPECT_TRUE(b->currentCaptionBold());
    const QImage hovered = b->grab().toImage();
    EXPECT_GT(CountPixels(hovered, IsRed), 20);
    // No blue may remain: the caption is repainted in red, not drawn over the old one.
    EXPECT_EQ(CountPixels(hovered, IsBlue), 0);

    // This point is still inside the widget, so the hover state has to end by the move alone, with
    // no leave event.
    QTest::mouseMove(b, QPoint(2, 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !b->isHovered(); }, 2000));
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(b->currentCaptionColor(), QColor(Qt::blue));
    EXPECT_FALSE(b->currentCaptionBold());
    EXPECT_EQ(CountPixels(b->grab().toImage(), IsRed), 0);
}

TEST(ShapedButton, WithoutHoverColourOnlyTheWeightChanges) {
    ShownButton shown(ButtonShape::Ellipse, {121, 33});
    // A default QColor is invalid, which means no hover colour; the caption stays blue and only
    // becomes bold.
    shown.button->setHoverCaptionColor(QColor());
    QTest::mouseMove(shown.button, QPoint(60, 16));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.button->isHovered(); }, 2000));
    EXPECT_EQ(shown.button->currentCaptionColor(), QColor(Qt::blue));
    EXPECT_TRUE(shown.button->currentCaptionBold());
}

TEST(ShapedButton, DisabledIsGreyAndTakesNoClick) {
    ShownButton shown(ButtonShape::RoundRect);
    // Disabled after it was shown, so the change goes through the running widget and its repaint.
    shown.button->setEnabled(false);
    QSignalSpy clicked(shown.button, &QAbstractButton::clicked);
    QTest::mouseClick(shown.button, Qt::LeftButton, {}, QPoint(128, 20));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(shown.button->currentCaptionColor(), QColor(0x8C, 0x8C, 0x8C));
    const QImage image = shown.button->grab().toImage();
    EXPECT_EQ(CountPixels(image, IsBlue), 0);
    // Only the caption turns grey; the body keeps its own colour.
    EXPECT_TRUE(IsYellow(image.pixelColor(60, 30)));
}

}  // namespace
}  // namespace vmd
