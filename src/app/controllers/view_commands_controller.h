#pragma once
// The View menu and the picture view's own events: zooming (menu, buttons, wheel), the
// switches of what is drawn, the image corners shown by SHIFT + double click on the
// status bar, and a picture file dropped on the view.
#include <QObject>
#include <functional>

namespace vmd {

class CommandTable;
class Document;
class ImageView;
class MainStatusBar;
class ModeDisplay;
class ZoomController;

class ViewCommandsController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        ImageView& view;
        ZoomController& zoom;
        MainStatusBar& status;
    };
    ViewCommandsController(Document& doc, Parts parts, QObject* parent);
    // How a dropped file is opened (as any picture file).
    void setOpener(std::function<void(const QString&)> open) { open_ = std::move(open); }

private:
    void statusBarDoubleClicked(Qt::KeyboardModifiers modifiers);

    Document& doc_;
    Parts parts_;
    std::function<void(const QString&)> open_;
};

}  // namespace vmd
