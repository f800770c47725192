#pragma once
// The picture view's layers and input: the overlays painted after each paint of the
// picture, the rubber band and the loupe over them, and the mouse and SHIFT key events
// handed to pointer input. Without a picture there is nothing to point at.
#include <QObject>
#include <QRegion>
#include <optional>

#include "view/overlay/kept_overlay.h"

class QMouseEvent;
class QPainter;

namespace vmd {

class CommandTable;
class Document;
class ImageView;
class LoupeController;
class ModeDisplay;
class PointerInput;
struct ShownPicture;
struct ViewMapping;

class PictureInputController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        ImageView& view;
        PointerInput& pointer;
        LoupeController& loupe;
    };
    PictureInputController(const Document& doc, const ShownPicture& picture, Parts parts, QObject* parent);
    ~PictureInputController() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class MouseEvent { Press, Release, Move };
    // Hands a mouse event to pointer input, with the context of the moment.
    void forward(MouseEvent kind, const QMouseEvent& e);
    std::optional<QRegion> findOverlayChanges(QPainter& painter, const ViewMapping& view);

    const Document& doc_;
    const ShownPicture& picture_;
    Parts parts_;
    KeptOverlay overlay_;  // what the picture view's layer shows
};

}  // namespace vmd
