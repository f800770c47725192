#pragma once
// The loupe and keyboard placement on the picture view: both serve placing a point, so
// both act only while the mode waits for one.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "geometry/records.h"

class QPainter;

namespace vmd {

class CommandTable;
class Document;
class ImageView;
class KeyboardPlacement;
class Loupe;
class ModeDisplay;
class PointerInput;
struct AppSettings;
struct ViewMapping;

class LoupeController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        ImageView& view;
        PointerInput& pointer;
    };
    LoupeController(Document& doc, AppSettings& settings, Parts parts, QObject* parent);
    ~LoupeController() override;
    Loupe& loupe() { return *loupe_; }
    KeyboardPlacement& placement() { return *placement_; }
    // Switched on or off as the settings say.
    void applySettings();
    // Where a point placed at image point p, at the view's scale, would go: the corner
    // snap's answer, nothing where the point stays. The loupe marks it, and the keys of
    // keyboard placement move on from it.
    using PointSnap = std::function<std::optional<TDPoint>(TDPoint p, double dispScale)>;
    void setPointSnap(PointSnap snap) { snap_ = std::move(snap); }
    // Drawn over the band layer, the band's lines and the overlays' lines inside it.
    void paint(QPainter& painter, const ViewMapping& view);

private:
    void follow();
    bool waitsForPoint() const;
    // Where the point under the pointer would go, when the snap moves it.
    std::optional<TDPoint> snapped(const ViewMapping& view) const;

    Document& doc_;
    AppSettings& settings_;
    Parts parts_;
    std::unique_ptr<Loupe> loupe_;
    KeyboardPlacement* placement_;
    PointSnap snap_;
};

}  // namespace vmd
