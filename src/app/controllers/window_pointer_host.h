#pragma once
// What pointer input asks of the window: show the new mode, the guidance, the result
// line, the plane, the pointer's position and the repainted picture; keep a completed
// edit for undo; put the focus into a length box; ask through the modal prompts.
#include "editing/pointer_host.h"

namespace vmd {

class CommandTable;
class EffectsController;
class HeaderBar;
class ImageView;
class MainStatusBar;
class ModeDisplay;
class NameDialog;
class UndoController;

class WindowPointerHost : public PointerHost {
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        UndoController& undo;
        EffectsController& effects;
        HeaderBar& header;
        ImageView& view;
        MainStatusBar& status;
        NameDialog& nameDialog;
    };
    explicit WindowPointerHost(Parts parts) : parts_(parts) {}

    void showMode() override;
    void showGuidance() override;
    void updateResultLine() override;
    void Repaint() override;
    void BandChanged() override;
    void showPlane() override;
    void ShowPointerPosition(const std::string& text) override;
    void EditCompleted(const std::string& name) override;

    void focusSizeBox(SizeBox box) override;

    std::optional<std::string> askAreaName(const std::string& caption, const std::string& prompt) override;
    std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override;
    bool askSlant(TPoint clickInView, std::string& slantV, std::string& slantH) override;
    void Warn(const std::string& text) override;
    void cutImageRange(TPoint corner1, TPoint corner2) override;

private:
    Parts parts_;
};

}  // namespace vmd
