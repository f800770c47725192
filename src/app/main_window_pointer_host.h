#pragma once
// What pointer input asks of the main window: show the new mode, the guidance, the
// result line, the plane, the pointer's position and the repainted picture; put the
// focus into a length box; ask through the modal prompts.
#include "editing/pointer_host.h"

namespace vmd {

class TF001;

class MainWindowPointerHost : public PointerHost {
public:
    explicit MainWindowPointerHost(TF001& window) : w_(window) {}

    void CommandChanged() override;
    void SetStatusBar() override;
    void SetCalcu() override;
    void Repaint() override;
    void BandChanged() override;
    void BaseIndicator() override;
    void ShowPointerPosition(const std::string& text) override;
    void EditCompleted(const std::string& name) override;

    void FocusKijun(KijunBox box) override;

    std::optional<std::string> NameDialog(const std::string& caption, const std::string& prompt) override;
    std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override;
    bool SlantDialog(TPoint clickInView, std::string& slantV, std::string& slantH) override;
    void Warn(const std::string& text) override;
    void ImageRange(TPoint corner1, TPoint corner2) override;

private:
    TF001& w_;
};

}  // namespace vmd
