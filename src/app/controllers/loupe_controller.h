#pragma once
// The loupe and keyboard placement on the picture view: both serve placing a point, so
// both act only while the mode waits for one.
#include <QObject>
#include <memory>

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
    // Drawn over the band layer, the band's lines and the overlays' lines inside it.
    void paint(QPainter& painter, const ViewMapping& view);

private:
    void follow();
    bool waitsForPoint() const;

    Document& doc_;
    AppSettings& settings_;
    Parts parts_;
    std::unique_ptr<Loupe> loupe_;
    KeyboardPlacement* placement_;
};

}  // namespace vmd
