#pragma once
// The ± of measured values in the window: a status-bar panel of its own beside the
// result line, the tool tip of the item under the pointer, the same tip after a right
// click inspects an item, and the length check of the selected distance. Everything is
// computed when asked for, never on a repaint.
#include <QObject>
#include <QPoint>
#include <QString>

namespace vmd {

class CommandTable;
class Document;
class ImageView;
class MainStatusBar;
class ModeDisplay;
struct AppSettings;
struct RegionalFormats;
struct ShownPicture;

class SpreadController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        ImageView& view;
        MainStatusBar& status;
    };
    SpreadController(const Document& doc, const AppSettings& settings, const RegionalFormats& formats,
                     const ShownPicture& picture, Parts parts, QObject* parent);

    // The tip for an item at a view position: its value with its ±; empty when no shown
    // item is there. Rich text in the warning colour for items far from the reference.
    QString spreadTipAt(QPoint viewPos) const;

private:
    void showSpread();
    void checkLength();

    const Document& doc_;
    const AppSettings& settings_;
    const RegionalFormats& formats_;
    const ShownPicture& picture_;
    Parts parts_;
};

}  // namespace vmd
