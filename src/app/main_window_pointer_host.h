#pragma once
// What pointer input asks of the main window, answered by the window's parts: the
// command routing, the status bar, the picture view and its zoom, the switches of the
// menu and the tool panel, the settings and the modal prompts.
#include "editing/pointer_host.h"

namespace vmd {

class TF001;

class MainWindowPointerHost : public PointerHost {
public:
    explicit MainWindowPointerHost(TF001& window) : w_(window) {}

    void SetCommand(Mode mode) override;
    void SetStatusBar() override;
    void SetCalcu() override;
    void Repaint() override;
    void BandChanged() override;
    void BaseIndicator() override;
    void ShowPointerPosition(const std::string& text) override;
    void FocusKijun(KijunBox box) override;

    bool ContinuousMode() const override;
    bool PolygonMode() const override;
    bool BaseChangeAuto() const override;
    bool CornerLock() const override;

    BandColors Colors() const override;
    bool SpaceNameInputFlag() const override;

    ViewMapping Mapping() const override;
    TPoint ViewSize() const override;
    void ZoomWindow(TDPoint a, TDPoint b) override;
    void ZoomPre() override;
    void ZoomAll() override;
    void fncZoomUp(TDPoint p, int flags, double factor) override;
    void fncZoomDown(TDPoint p, int flags, double factor) override;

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
