#pragma once
// What pointer input asks of the main window: show the new mode, the guidance, the
// result line, the plane, the pointer's position and the repainted picture; put the
// focus into a length box; ask through the modal prompts.
#include "editing/pointer_host.h"

namespace vmd {

class MainWindow;

class MainWindowPointerHost : public PointerHost {
public:
    explicit MainWindowPointerHost(MainWindow& window) : w_(window) {}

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
    MainWindow& w_;
};

}  // namespace vmd
