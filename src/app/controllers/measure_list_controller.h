#pragma once
// The list of measurements beside the picture: it follows the document after each edit
// and each undo or redo, and a click on a row chooses the item as a right click on it
// does, bringing it into view. Delete takes the selected rows' items away as one step.
// The picture fitted to the view stays fitted when the list opens or closes.
#include <QObject>
#include <functional>
#include <vector>

#include "document/listed_spreads.h"
#include "geometry/records.h"

class QMainWindow;

namespace vmd {

class CommandTable;
class Document;
class ImageView;
class MeasureListPanel;
class ModeDisplay;
class PointerHost;
class ZoomController;
struct AppSettings;
struct RegionalFormats;
struct ShownPicture;

class MeasureListController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        ImageView& view;
        ZoomController& zoom;
        PointerHost& host;  // completed edits go through it
    };
    MeasureListController(Document& doc, AppSettings& settings, const RegionalFormats& formats,
                          const ShownPicture& picture, Parts parts, QMainWindow& window);
    MeasureListPanel& panel() { return *panel_; }
    // Shown as the settings say.
    void applySettings();
    void scheduleRefresh();

private:
    void chooseListedItem(bool distance, int index);
    void deleteListedItems();
    // Shows or hides the panel; a picture fitted to the view before is fitted to the
    // view's new size.
    void showPanel(bool shown);
    void refitAfter(const std::function<void()>& change);
    // Pans, at the same scale, so that the item is in the middle of the view, unless it
    // is on the view already.
    void bringIntoView(const std::vector<TDPoint>& points);

    Document& doc_;
    AppSettings& settings_;
    const ShownPicture& picture_;
    Parts parts_;
    QMainWindow& window_;
    MeasureListPanel* panel_;
    ListedSpreads spreads_;  // the ± of the rows, kept between refreshes
};

}  // namespace vmd
