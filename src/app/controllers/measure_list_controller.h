#pragma once
// The list of measurements beside the picture: it follows the document after each edit
// and each undo or redo, and a click on a row chooses the item as a right click on it
// does, bringing it into view.
#include <QObject>
#include <vector>

#include "geometry/records.h"

class QMainWindow;

namespace vmd {

class CommandTable;
class Document;
class ImageView;
class MeasureListPanel;
class ModeDisplay;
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
    };
    MeasureListController(Document& doc, AppSettings& settings, const RegionalFormats& formats,
                          const ShownPicture& picture, Parts parts, QMainWindow& window);
    MeasureListPanel& panel() { return *panel_; }
    // Shown as the settings say.
    void applySettings();
    void scheduleRefresh();

private:
    void chooseListedItem(bool distance, int index);
    // Pans, at the same scale, so that the item is in the middle of the view, unless it
    // is on the view already.
    void bringIntoView(const std::vector<TDPoint>& points);

    Document& doc_;
    AppSettings& settings_;
    const ShownPicture& picture_;
    Parts parts_;
    MeasureListPanel* panel_;
};

}  // namespace vmd
