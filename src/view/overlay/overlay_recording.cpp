#include "view/overlay/overlay_recording.h"

#include <QPaintEngine>
#include <QRectF>

#include <algorithm>
#include <bit>
#include <functional>
#include <unordered_map>

namespace vmd {
namespace {

// Above this share of the layer, drawing it all is as quick as drawing the parts.
constexpr double kWholeLayerShare = 0.4;
constexpr size_t kMostChanges = 256;

size_t Mix(size_t seed, size_t v) { return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }
size_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

void TakePen(OverlayCommand& c, const QPen& pen) {
    c.pen = pen;
    c.penColor = pen.color().rgba();
    c.penWidth = pen.widthF();
    c.penStyle = pen.style();
    c.dashOffset = pen.dashOffset();
    c.hash = Mix(Mix(Mix(c.penColor, Bits(c.penWidth)), size_t(c.penStyle)), Bits(c.dashOffset));
}

bool SamePen(const OverlayCommand& a, const OverlayCommand& b) {
    return a.penColor == b.penColor && a.penWidth == b.penWidth && a.penStyle == b.penStyle &&
           a.dashOffset == b.dashOffset;
}

// Antialiased glyphs may reach a little beyond the box their advances make.
QRect TextBounds(const QRect& box) {
    const int margin = std::max(3, box.height() / 3);
    return box.adjusted(-margin, -margin, margin, margin);
}

QRect Grown(const QRectF& r, double by) { return r.adjusted(-by, -by, by, by).toAlignedRect(); }

// The painter state every drawing pass starts from (see OverlayCanvas).
void PrepareState(QPainter& painter, const OverlayRecording& recording) {
    painter.setFont(recording.font);
    painter.setBrush(Qt::NoBrush);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// The raster engine draws thin solid and dotted lines straight into the pixels only when
// the painter has a rectangular clip; without one every pixel goes through its span
// blender, which costs about a third of a repaint of a large document. A clip exactly on
// the device keeps every pixel where it was (the engine clips to the device anyway). Only
// done on an untransformed raster painter, where the rectangle is exactly the device.
void ClipToDevice(QPainter& painter) {
    if (painter.hasClipping()) return;
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster) return;
    if (painter.combinedTransform().type() != QTransform::TxNone) return;
    painter.setClipRect(QRect(0, 0, painter.device()->width(), painter.device()->height()));
}

// The pen the painter holds. QPainter compares a pen given again with its own, dash lists
// and brushes included; a survey's figures mostly share a few pens, and these cheaper
// comparisons skip most of that work.
struct PenInUse {
    const OverlayCommand* figure = nullptr;  // whose pen, for lines and circles
    bool text = false;
    QColor textColor;

    void takeFigure(QPainter& painter, const OverlayCommand& c) {
        if (figure && SamePen(*figure, c)) return;
        painter.setPen(c.pen);
        figure = &c;
        text = false;
    }
    void takeText(QPainter& painter, const QColor& color) {
        if (text && textColor == color) return;
        painter.setPen(QPen(color));
        figure = nullptr;
        text = true;
        textColor = color;
    }
};

void Draw(QPainter& painter, const OverlayCommand& c, const QFont& font, PenInUse& pen, QImage::Format surface) {
    switch (c.kind) {
        case OverlayCommand::Kind::Line:
            pen.takeFigure(painter, c);
            painter.drawLine(c.line);
            break;
        case OverlayCommand::Kind::Circle:
            pen.takeFigure(painter, c);
            painter.drawEllipse(c.centre, c.radius, c.radius);
            break;
        case OverlayCommand::Kind::Text:
            if (c.text.sprite && c.text.sprite->Draw(painter, surface, c.baseline, *c.text.run, c.color)) break;
            pen.takeText(painter, c.color);
            if (c.text.glyphs()) {
                painter.drawGlyphRun(c.baseline, *c.text.run);
            } else {
                painter.setFont(font);
                painter.drawText(c.baseline, c.text.text);
            }
            break;
    }
}

}  // namespace

bool OverlayCommand::sameAs(const OverlayCommand& o) const {
    if (kind != o.kind || hash != o.hash || bounds != o.bounds) return false;
    switch (kind) {
        case Kind::Line: return line == o.line && SamePen(*this, o);
        case Kind::Circle: return centre == o.centre && radius == o.radius && SamePen(*this, o);
        case Kind::Text: return baseline == o.baseline && color == o.color && text.text == o.text.text;
    }
    return false;
}

void OverlayRecording::addLine(const QLineF& line, const QPen& pen) {
    OverlayCommand c;
    c.kind = OverlayCommand::Kind::Line;
    c.line = line;
    TakePen(c, pen);
    c.bounds = Grown(QRectF(line.p1(), line.p2()).normalized(), c.penWidth + 2);
    c.hash = Mix(Mix(Mix(Mix(c.hash, Bits(line.x1())), Bits(line.y1())), Bits(line.x2())), Bits(line.y2()));
    commands.push_back(std::move(c));
}

void OverlayRecording::addCircle(QPointF centre, int radius, const QPen& pen) {
    OverlayCommand c;
    c.kind = OverlayCommand::Kind::Circle;
    c.centre = centre;
    c.radius = radius;
    TakePen(c, pen);
    c.bounds = Grown(QRectF(centre, centre), radius + c.penWidth + 2);
    c.hash = Mix(Mix(Mix(Mix(c.hash, Bits(centre.x())), Bits(centre.y())), size_t(radius)), 1);
    commands.push_back(std::move(c));
}

void OverlayRecording::addText(const QRect& box, int ascent, const LaidText& text, const QColor& color) {
    OverlayCommand c;
    c.kind = OverlayCommand::Kind::Text;
    c.baseline = QPoint(box.x(), box.y() + ascent);
    c.text = text;
    c.color = color;
    c.bounds = TextBounds(box);
    c.hash = Mix(Mix(Mix(qHash(text.text), size_t(color.rgba())), size_t(box.x())), size_t(box.y()));
    commands.push_back(std::move(c));
}

void ReplayOverlay(QPainter& painter, const OverlayRecording& recording, const QRect* within) {
    painter.save();
    PrepareState(painter, recording);
    if (within) painter.setClipRect(*within, Qt::IntersectClip);
    else ClipToDevice(painter);
    PenInUse pen;
    const QImage::Format surface = SpriteSurface(painter);
    for (const OverlayCommand& c : recording.commands)
        if (!within || c.bounds.intersects(*within)) Draw(painter, c, recording.font, pen, surface);
    painter.restore();
}

std::optional<QRegion> ChangedRegion(const OverlayRecording& before, const OverlayRecording& after, const QRect& layer) {
    std::unordered_multimap<size_t, size_t> unmatched;  // hash -> index in `before`
    unmatched.reserve(before.commands.size());
    for (size_t i = 0; i < before.commands.size(); ++i) unmatched.emplace(before.commands[i].hash, i);
    std::vector<bool> kept(before.commands.size(), false);
    QRegion changed;
    size_t changes = 0;
    size_t lastMatch = 0;
    bool anyMatch = false;
    for (const OverlayCommand& c : after.commands) {
        // Of equal commands the first after the last match keeps the order; they are
        // interchangeable, so which one is taken changes no pixel.
        auto [first, last] = unmatched.equal_range(c.hash);
        auto match = last;
        const auto better = [&](size_t candidate, size_t current) {
            const bool inOrder = !anyMatch || candidate >= lastMatch;
            const bool currentInOrder = !anyMatch || current >= lastMatch;
            return inOrder != currentInOrder ? inOrder : candidate < current;
        };
        for (auto it = first; it != last; ++it)
            if (before.commands[it->second].sameAs(c) && (match == last || better(it->second, match->second))) match = it;
        if (match == last) {
            // Many changes (a new group, a zoom) are drawn whole: a region of hundreds of
            // parts costs more to build than it saves.
            if (++changes > kMostChanges) return std::nullopt;
            changed += c.bounds;
            continue;
        }
        // The unchanged commands must keep their order: where two of them overlap, the
        // later one's pixels are on top.
        if (anyMatch && match->second < lastMatch) return std::nullopt;
        lastMatch = match->second;
        anyMatch = true;
        kept[match->second] = true;
        unmatched.erase(match);
    }
    for (size_t i = 0; i < before.commands.size(); ++i) {
        if (kept[i]) continue;
        if (++changes > kMostChanges) return std::nullopt;
        changed += before.commands[i].bounds;
    }
    // A command that cannot be drawn clipped is drawn whole wherever it meets a changed part.
    for (bool grown = true; grown;) {
        grown = false;
        for (const OverlayCommand& c : after.commands)
            if (!c.clipStable() && changed.intersects(c.bounds) && !(QRegion(c.bounds) - changed).isEmpty()) {
                changed += c.bounds;
                grown = true;
            }
    }
    changed &= layer;
    double area = 0;
    for (const QRect& r : changed) area += double(r.width()) * r.height();
    if (area > kWholeLayerShare * layer.width() * layer.height()) return std::nullopt;
    return changed;
}

}  // namespace vmd
