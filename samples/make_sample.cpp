// Makes samples/wall.jpg: a photograph-like picture of a sided wall seen at an angle, with
// a door of 900 x 1800 mm and a window of 1200 x 1000 mm. The wall is drawn flat in
// millimetres and then put into perspective, so the door's corners in the picture are
// known exactly; they are printed (with the window's) for the README.
//
// Usage: make_sample OUTPUT.jpg
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <utility>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

// The wall, in millimetres; x to the right, y up from the ground.
constexpr double kWallW = 7000;
constexpr double kWallH = 3100;
constexpr double kPxPerMm = 0.5;  // resolution of the flat drawing

struct RectMm {
    double x, y, w, h;  // left, bottom, width, height
};
constexpr RectMm kDoor{1700, 250, 900, 1800};
constexpr RectMm kWindow{4100, 1050, 1200, 1000};
constexpr double kFoundation = 250;
constexpr double kBoard = 180;

// Flat drawing coordinates: pixels, y down.
QPointF Flat(double xMm, double yMm) { return {xMm * kPxPerMm, (kWallH - yMm) * kPxPerMm}; }
QRectF Flat(const RectMm& r) { return QRectF(Flat(r.x, r.y + r.h), Flat(r.x + r.w, r.y)); }

QImage DrawFlatWall(std::mt19937& rng) {
    const int w = static_cast<int>(kWallW * kPxPerMm);
    const int h = static_cast<int>(kWallH * kPxPerMm);
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Siding boards: each a slightly different cream, with a shadow under its lap.
    std::uniform_int_distribution<int> tint(-7, 7);
    for (double y = kFoundation; y < kWallH; y += kBoard) {
        const int t = tint(rng);
        const QRectF board(Flat(0, std::min(y + kBoard, kWallH)), Flat(kWallW, y));
        QLinearGradient g(board.topLeft(), board.bottomLeft());
        g.setColorAt(0, QColor(222 + t, 212 + t, 188 + t));
        g.setColorAt(0.85, QColor(214 + t, 203 + t, 178 + t));
        g.setColorAt(1, QColor(150 + t, 141 + t, 122 + t));
        p.fillRect(board, g);
    }
    // Vertical joints of the boards, staggered.
    p.setPen(QPen(QColor(165, 155, 135), 1.5));
    int row = 0;
    for (double y = kFoundation; y < kWallH; y += kBoard, ++row)
        for (double x = (row % 3) * 1100.0 + 600; x < kWallW; x += 3300)
            p.drawLine(Flat(x, y), Flat(x, std::min(y + kBoard, kWallH)));

    // Concrete foundation and the eave's shadow.
    p.fillRect(QRectF(Flat(0, kFoundation), Flat(kWallW, 0)), QColor(150, 150, 146));
    QLinearGradient eave(Flat(0, kWallH), Flat(0, kWallH - 500));
    eave.setColorAt(0, QColor(0, 0, 0, 150));
    eave.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(Flat(0, kWallH), Flat(kWallW, kWallH - 500)), eave);
    p.fillRect(QRectF(Flat(0, kWallH), Flat(kWallW, kWallH - 120)), QColor(60, 58, 56));

    // Door: white casing around a dark brown leaf with four panels and a handle.
    const QRectF leaf = Flat(kDoor);
    p.fillRect(leaf.adjusted(-45, -45, 45, 0), QColor(240, 238, 232));
    p.fillRect(leaf, QColor(92, 58, 34));
    p.setPen(QPen(QColor(62, 38, 22), 3));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            p.drawRect(QRectF(Flat(kDoor.x + 120 + j * 360, kDoor.y + 1700 - i * 800), QSizeF(300 * kPxPerMm, 700 * kPxPerMm)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 190, 150));
    p.drawEllipse(Flat(kDoor.x + 800, kDoor.y + 950), 10, 10);
    // A door step under the leaf.
    p.fillRect(QRectF(Flat(kDoor.x - 150, kDoor.y), Flat(kDoor.x + kDoor.w + 150, 0)), QColor(120, 120, 118));

    // Window: frame, glass reflecting the sky, one mullion.
    const QRectF win = Flat(kWindow);
    p.fillRect(win.adjusted(-30, -30, 30, 30), QColor(245, 245, 242));
    QLinearGradient glass(win.topLeft(), win.bottomRight());
    glass.setColorAt(0, QColor(150, 185, 215));
    glass.setColorAt(0.5, QColor(95, 125, 160));
    glass.setColorAt(1, QColor(60, 80, 105));
    p.fillRect(win, glass);
    p.fillRect(QRectF(win.center().x() - 12, win.top(), 24, win.height()), QColor(245, 245, 242));
    p.end();

    // Grain of the paint.
    std::normal_distribution<double> grain(0, 3.5);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int d = static_cast<int>(std::lround(grain(rng)));
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                           std::clamp(qBlue(c) + d, 0, 255));
        }
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample OUTPUT.jpg\n");
        return 2;
    }
    std::mt19937 rng(20240315);

    QImage photo(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&photo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(120, 160, 205));
    sky.setColorAt(1, QColor(200, 220, 236));
    p.fillRect(0, 0, kWidth, kHeight, sky);
    QLinearGradient ground(0, 900, 0, kHeight);
    ground.setColorAt(0, QColor(118, 116, 110));
    ground.setColorAt(1, QColor(88, 86, 82));
    p.fillRect(QRect(0, 900, kWidth, kHeight - 900), ground);

    // The wall's corners in the picture: the left end is nearer, so taller.
    const QPolygonF flatQuad({Flat(0, kWallH), Flat(kWallW, kWallH), Flat(kWallW, 0), Flat(0, 0)});
    const QPolygonF photoQuad({QPointF(-160, 20), QPointF(1700, 380), QPointF(1712, 945), QPointF(-190, 1210)});
    QTransform photo_from_flat;
    if (!QTransform::quadToQuad(flatQuad, photoQuad, photo_from_flat)) return 1;
    const QImage wall = DrawFlatWall(rng);
    p.setTransform(photo_from_flat);
    p.drawImage(0, 0, wall);
    p.resetTransform();

    // Light falls from the left: the far end of the wall is a little darker.
    QLinearGradient shade(0, 0, kWidth, 0);
    shade.setColorAt(0, QColor(255, 255, 255, 18));
    shade.setColorAt(1, QColor(0, 0, 0, 45));
    p.fillRect(photo.rect(), shade);
    p.end();

    // Sensor noise.
    std::normal_distribution<double> noise(0, 2.0);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + static_cast<int>(std::lround(noise(rng))), 0, 255),
                           std::clamp(qGreen(c) + static_cast<int>(std::lround(noise(rng))), 0, 255),
                           std::clamp(qBlue(c) + static_cast<int>(std::lround(noise(rng))), 0, 255));
        }
    }
    if (!photo.save(QString::fromLocal8Bit(argv[1]), "JPG", 70)) return 1;

    const char* names[4] = {"top left", "top right", "bottom right", "bottom left"};
    for (const auto& [what, r] : {std::pair{"door leaf", kDoor}, std::pair{"window", kWindow}}) {
        const QPointF corners[4] = {photo_from_flat.map(Flat(r.x, r.y + r.h)), photo_from_flat.map(Flat(r.x + r.w, r.y + r.h)),
                                    photo_from_flat.map(Flat(r.x + r.w, r.y)), photo_from_flat.map(Flat(r.x, r.y))};
        std::printf("%s %g x %g mm, corners in the picture:\n", what, r.w, r.h);
        for (int i = 0; i < 4; ++i) std::printf("  %-12s (%.0f, %.0f)\n", names[i], corners[i].x(), corners[i].y());
    }
    return 0;
}
