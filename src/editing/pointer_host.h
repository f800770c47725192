#pragma once
// What pointer input needs of the main window, and what the window tells it with each
// event. The window implements PointerHost and owns one PointerInput; tests put in a host
// that records the calls.
#include <cstdint>
#include <optional>
#include <string>

#include "document/app_settings.h"
#include "document/mode_table.h"
#include "geometry/calibration.h"
#include "geometry/records.h"

namespace vmd {

class Document;
class PointerHost;

// Every completed edit passes here, whether it came from a click or from a command of the
// window: the document is marked changed, the window keeps the edit for undo under `name`
// (nullptr: the edit of the current mode, EditNameOf) and repaints. One place, so that
// later features (autosave) hook in here too.
void EditDone(Document& doc, PointerHost& host, const char* name = nullptr);

// The overlay colours a rubber band takes, Windows colour values 0x00BBGGRR.
struct BandColors {
    int32_t Base = 0;
    int32_t CrossLine = 255;
    int32_t BaseLine = 128;
    int32_t BaseUnit = 16711935;
    int32_t Distance = 32768;
    int32_t SpaceAdd = 16711680;
    int32_t SpaceSub = 255;

    // The first colour set of the settings file.
    static BandColors FromSettings(const AppSettings& s) {
        return {s.ColorBase,     s.ColorCrossLine, s.ColorBaseLine, s.ColorBaseUnit,
                s.ColorDistance, s.ColorSpaceAdd,  s.ColorSpaceSub};
    }
};

// The switches of the menu, the tool panel and the settings that change what a click does.
struct PointerSwitches {
    bool continuous = false;    // continuousMode checked: distances chain
    bool polygon = false;       // polygonMode checked: areas are polygons
    bool autoPlane = false;     // autoPlaneSwitchCheck checked
    bool cornerLock = true;     // lockBaseLinesCheck checked
    bool askSpaceName = false;  // SpaceNameInputFlag: a new area asks for its name
};

// What the window tells pointer input with each event: the picture view's image-to-view
// mapping as it was painted and its size in pixels, the switches and the band colours.
struct PointerContext {
    ViewMapping view;
    TPoint viewSize;
    PointerSwitches switches;
    BandColors colors;
};

// The two boxes in which the user types the real lengths of the base lines.
enum class SizeBox { W, H };

class PointerHost {
public:
    virtual ~PointerHost() = default;

    // --- What the window shows ----------------------------------------------------------
    // The mode was set (ModeCode, OperationStep 0): guidance, result line, unit label, marks,
    // enabling and cursor follow. Only shows; the mode itself is set by pointer input.
    virtual void showMode() = 0;
    // Guidance of the current ModeCode and OperationStep in the third status-bar panel.
    virtual void showGuidance() = 0;
    // Rebuilds the result line from the document.
    virtual void updateResultLine() = 0;
    // The measurements or the selection changed: rebuild the overlay layer and repaint.
    virtual void Repaint() = 0;
    // Only the rubber band changed: repaint the band layer alone (ImageView::updateBand).
    virtual void BandChanged() = 0;
    // Shows the current plane. Called after every SwapBDS made here, so the host also
    // refreshes the W and H boxes from the document's texts.
    virtual void showPlane() = 0;
    // Text for the first status-bar panel: the image position under the pointer.
    virtual void ShowPointerPosition(const std::string& text) = 0;
    // An edit was completed; the document holds its result. The window keeps it for undo.
    virtual void EditCompleted(const std::string& name) = 0;

    // --- Focus --------------------------------------------------------------------------
    // Puts the keyboard focus into referenceWidthBox or referenceHeightBox.
    virtual void focusSizeBox(SizeBox box) = 0;

    // --- Modal prompts --------------------------------------------------------------------
    // AskName(caption, prompt): the typed name; nullopt when no name could be asked.
    virtual std::optional<std::string> askAreaName(const std::string& caption, const std::string& prompt) = 0;
    // Text input box with an initial text; nullopt when cancelled.
    virtual std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                                 const std::string& initial) = 0;
    // The slant dialog SlantDialog placed with its lower right corner at the given view position.
    // slantV and slantH come in as the area's values and go out as the typed texts; true on OK.
    virtual bool askSlant(TPoint clickInView, std::string& slantV, std::string& slantH) = 0;
    // Failure message with the warning icon and OK.
    virtual void Warn(const std::string& text) = 0;
    // The image range (mode 24) with the two image corners: cut it out and offer it for saving.
    virtual void cutImageRange(TPoint corner1, TPoint corner2) = 0;
};

}  // namespace vmd
