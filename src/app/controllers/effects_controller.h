#pragma once
// Image processing and the image range. The shown picture is always made from the
// picture as loaded with the document's image-processing settings; the measurements
// keep their image coordinates whatever is done to the picture.
#include <QObject>
#include <functional>
#include <string>

#include "document/document.h"
#include "geometry/records.h"

namespace vmd {

class CommandTable;
class ImageView;
class MainStatusBar;
class ModeDisplay;
class Picture;
struct AppSettings;
struct ShownPicture;

class EffectsController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        ImageView& view;
        MainStatusBar& status;
    };
    // What it edits of the document: the image-processing settings of the setting shown.
    struct DocumentPart {
        TEffectSettings& effects;
        const std::string& pictureFile;   // the picture's file name
        std::function<void()> markChanged;  // the settings are kept with the measurements
    };
    EffectsController(DocumentPart doc, AppSettings& settings, ShownPicture& picture, Parts parts, QObject* parent);
    // How a saved range is opened (as any picture file).
    void setOpener(std::function<void(const QString&)> open) { open_ = std::move(open); }

    // After a setting was read: rebuilds the shown picture when it was not made from
    // the loaded picture with the document's settings.
    void showEffects();
    // Cuts the range between two image corners out of the shown picture, offers it for
    // saving and opens the saved file.
    void cutImageRange(TPoint corner1, TPoint corner2);

private:
    void editImageEffects();
    // Rebuilds the shown picture from the loaded one with the document's settings.
    void applyEffects();
    void showPicture(const Picture& picture, const TEffectSettings& madeWith);

    DocumentPart edited_;  // the part of the document it edits
    AppSettings& settings_;
    ShownPicture& picture_;
    Parts parts_;
    std::function<void(const QString&)> open_;
};

}  // namespace vmd
