#pragma once
// Shows the document on the window's controls: the mode with its guidance, marks,
// enabling and cursor; the result line; the plane; the picture's overlays. The one way the
// mode changes (pointer input ends the operation in progress and sets it), and what the
// overlays and pointer input are told about the view switches.
#include <QObject>

#include "document/mode_table.h"
#include "editing/pointer_host.h"
#include "geometry/number_format.h"

namespace vmd {

class CommandTable;
class Document;
class HeaderBar;
class ImageView;
class MainStatusBar;
class PointerInput;
class ToolPanel;
struct AppSettings;
struct OverlayState;
struct ShownPicture;

class ModeDisplay : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        HeaderBar& header;
        ToolPanel& tools;
        ImageView& view;
        MainStatusBar& status;
    };
    ModeDisplay(Document& doc, const AppSettings& settings, const RegionalFormats& formats,
                const ShownPicture& picture, Parts parts, QObject* parent);
    void setPointer(PointerInput& pointer) { pointer_ = &pointer; }

    // Pointer input ends the operation in progress and sets the mode; showMode follows.
    void setMode(Mode mode);
    // The same mode afresh: an operation in progress restarts.
    void restartMode();
    void showMode();
    void showGuidance();
    void showPlane();
    void updateResultLine();
    void repaintView();
    // The cursor of the current mode (after a zoom gesture's own cursor).
    void restoreCursor();
    // Enters a mode after switching on the view of what it edits; a mode that awaits a
    // point gives the picture the keyboard.
    void enterMode(Mode mode, const char* viewSwitch);

    // What the overlays are drawn with: the settings, the view switches, polygon mode.
    OverlayState overlayState() const;
    // What pointer input is told with each event: the view's mapping and size, the
    // switches and the band colours.
    PointerContext pointerContext() const;

signals:
    // The result line was rebuilt: whatever else shows values follows.
    void resultLineUpdated();
    // The guidance of the mode changed (the progress of an operation).
    void guidanceShown();
    // The plane shown changed: the W and H boxes show its lengths.
    void planeShown();

private:
    void applyEnabling();
    void setCommandCursor(Mode mode);

    Document& doc_;
    const AppSettings& settings_;
    const RegionalFormats& formats_;
    const ShownPicture& picture_;
    Parts parts_;
    PointerInput* pointer_ = nullptr;
};

}  // namespace vmd
