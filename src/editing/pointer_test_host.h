/*
 * Drives pointer input without a window: a scene turns view pixel clicks into press and release
 * events, and the host notes what pointer input asks for in lists and counters. Questions such as
 * the area name or the slant are answered from fields a test sets beforehand. The context of an
 * event is built from the host's current fields, so a changed switch or view counts from the next
 * event on.
 */
#pragma once
// Test support for the pointer input tests: a host that records what pointer input asks
// of the main window and of the zoom, and a scene that clicks in view pixels. Not part of
// the library's interface.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "editing/pointer_host.h"
#include "editing/pointer_input.h"
#include "geometry/error_trail.h"
#include "geometry/result_text.h"

namespace vmd::pointer_test {

// Arguments a call does not have keep their defaults: ZoomPre and ZoomAll leave points, flags and
// factor empty, and the step zooms leave b empty.
struct ZoomCall {
    std::string name;
    TDPoint a, b;
    int flags = 0;
    double factor = 0;
};

// One object implements both interfaces, so a test finds window requests and zoom requests in the
// same place.
class FakeHost : public PointerHost, public ViewZoom {
public:
    // Keeps a reference, so the document must outlive the host.
    explicit FakeHost(Document& doc) : doc_(doc) {}

    // What the main window shows of a new mode, as far as the tests look.
    void showMode() override {
        // Records the mode the document holds at this moment, not an argument. One call also
        // raises statusBars and calcus by one, which tests that count them must allow for.
        commands.push_back(doc_.ModeCode);
        showGuidance();
        updateResultLine();
    }
    void showGuidance() override { ++statusBars; }
    void updateResultLine() override {
        ErrorFrame frame("SetCalcu");
        ++calcus;
        // Runs after the count and before the text is built: if the hook throws, the call is
        // counted but resultLine keeps its previous text.
        if (onUpdateResultLine) onUpdateResultLine();
        const MeasureContext m = doc_.measure();
        const ResultLineInput in{m, doc_.ModeCode, doc_.CurrentGroup, doc_.SelDistanceNo, doc_.SelSpaceNo,
                                 doc_.UnitPriceText};
        // The qualified name is needed because the member function of the same name hides the free
        // one here.
        resultLine = ::vmd::updateResultLine(in, RegionalFormats::Japanese());
    }
    void Repaint() override { ++repaints; }
    void BandChanged() override { ++bandChanges; }
    void showPlane() override { ++indicators; }
    void ShowPointerPosition(const std::string& text) override { position = text; }
    void EditCompleted(const std::string& name) override { edits.push_back(name); }
    void focusSizeBox(SizeBox box) override { focus.push_back(box); }

    // What the main window passes with each event.
    PointerContext context() const {
        return PointerContext{view, size, PointerSwitches{continuous, polygon, autoPlane, lock, nameFlag}, BandColors{}};
    }

    // Zoom calls are noted but not carried out: view stays as it is, so later clicks still use the
    // old mapping unless the test changes it.
    void ZoomWindow(TDPoint a, TDPoint b) override { zooms.push_back({"ZoomWindow", a, b}); }
    void ZoomPre() override { zooms.push_back({"ZoomPre", {}, {}}); }
    void ZoomAll() override { zooms.push_back({"ZoomAll", {}, {}}); }
    void zoomInAt(TDPoint p, int flags, double factor) override {
        // Recorded as "fncZoomUp", and the zoom out below as "fncZoomDown"; tests must compare
        // with these names, not with those of the methods.
        zooms.push_back({"fncZoomUp", p, {}, flags, factor});
    }
    void zoomOutAt(TDPoint p, int flags, double factor) override {
        zooms.push_back({"fncZoomDown", p, {}, flags, factor});
    }

    std::optional<std::string> askAreaName(const std::string& caption, const std::string& prompt) override {
        prompts.push_back(caption + "/" + prompt);
        // Runs before the answer is read, so the hook can still set nameAnswer or change the
        // document while the question is open.
        if (onPrompt) onPrompt();
        return nameAnswer;
    }
    std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override {
        prompts.push_back(caption + "/" + prompt + "/" + initial);
        return inputAnswer;
    }
    bool askSlant(TPoint at, std::string& slantV, std::string& slantH) override {
        // The two texts go in and out: what the caller offered is recorded first, then overwritten
        // with the answers. That happens even when slantOk is false.
        slantAt = at;
        slantShown.push_back(slantV + "," + slantH);
        slantV = slantVAnswer;
        slantH = slantHAnswer;
        return slantOk;
    }
    void Warn(const std::string& text) override { warnings.push_back(text); }
    void cutImageRange(TPoint a, TPoint b) override { ranges.push_back({a, b}); }

    // Switches and answers.
    bool continuous = false, polygon = false, autoPlane = false, lock = true, nameFlag = false;
    // Start 0, scale 1 and origin 0 make view pixels equal image pixels: image point (100, 100)
    // lies at view position (100, 100).
    ViewMapping view{0, 0, 1, {0, 0}};
    TPoint size{800, 600};
    // Both answers are nullopt until a test sets them.
    std::optional<std::string> nameAnswer;
    std::optional<std::string> inputAnswer;
    bool slantOk = true;
    std::string slantVAnswer = "0", slantHAnswer = "0";
    std::function<void()> onUpdateResultLine;
    std::function<void()> onPrompt;

    // Records.
    std::vector<uint8_t> commands;
    int statusBars = 0, calcus = 0, repaints = 0, bandChanges = 0, indicators = 0;
    std::string position, resultLine;
    std::vector<SizeBox> focus;
    std::vector<ZoomCall> zooms;
    std::vector<std::string> prompts, warnings, slantShown;
    std::vector<std::string> edits;  // the names of the completed edits, in order
    TPoint slantAt;
    std::vector<std::pair<TPoint, TPoint>> ranges;

private:
    Document& doc_;
};

// A document, the host and the pointer input; clicks are given in view pixels.
struct Scene {
    // Declaration order matters: the host refers to the document and the input to both, so they
    // are built in this order and destroyed in reverse.
    Document doc;
    FakeHost host{doc};
    PointerInput input{doc, host, host};

    // The error trail is one shared instance, so it is emptied here to keep entries of an earlier
    // scene out. A second scene made within a test empties it too.
    Scene() { ErrorTrail::instance().clearForTest(); }

    PointerContext context() const { return host.context(); }
    void enter(uint8_t mode) { input.setMode(static_cast<Mode>(mode)); }
    // held names the other buttons already down; the pressed one is added to it. Pressing left
    // with held set to kButtonRight reports both buttons down.
    void press(TPoint at, uint8_t button = kButtonLeft, bool shift = false, uint8_t held = 0) {
        input.pictureMousePressed(context(), at, button, static_cast<uint8_t>(held | button), shift);
    }
    // Here held is passed on unchanged: it names the buttons still down after this one went up.
    void release(TPoint at, uint8_t button = kButtonLeft, bool shift = false, uint8_t held = 0) {
        input.pictureMouseReleased(context(), at, button, held, shift);
    }
    void click(TPoint at, uint8_t button = kButtonLeft, bool shift = false) {
        press(at, button, shift);
        release(at, button, shift);
    }
    void rightClick(TPoint at) { click(at, kButtonRight); }
    void move(TPoint at, bool shift = false) { input.pictureMouseMoved(context(), at, shift); }

    // The reference rectangle (100,100)-(300,100)-(300,200)-(100,200) with W 1000 and H 500.
    void axisReference() {
        doc.WidthText = "1000";
        doc.HeightText = "500";
        // Entry 0 is a placeholder, the corners sit at 1 to 4. The sides of 200 and 100 pixels
        // stand for 1000 and 500, so both directions have 5 units per pixel.
        const TDPoint corners[5] = {{}, {100, 100}, {300, 100}, {300, 200}, {100, 200}};
        doc.SetReferenceRectangle(corners);
    }
    // A reference seen in perspective: both vanishing points are near.
    void perspectiveReference() {
        doc.WidthText = "1000";
        doc.HeightText = "500";
        // The upper edge drops 50 pixels over 400 and the lower one rises 40 over 400, so extended
        // to the right they meet at (1800, 290).
        const TDPoint corners[5] = {{}, {120, 80}, {520, 130}, {500, 420}, {100, 460}};
        doc.SetReferenceRectangle(corners);
    }
};

}  // namespace vmd::pointer_test
