#pragma once
// 表示 → 角に吸着: a point being placed goes to the corner the picture shows there, to a
// fraction of a pixel (imaging/corner_snap.h), at the reference rectangle's corners only
// (the default), at every point or never, as vmd.ini [Extra] CornerSnap keeps it. The
// press of a click is moved before it is taken; the loupe marks where the point will go
// and keyboard placement moves on from there. SHIFT and keys place exactly.
#include <QObject>
#include <optional>

#include "geometry/records.h"

namespace vmd {

class CommandTable;
class Document;
class LoupeController;
class PointerInput;
struct AppSettings;
struct ShownPicture;

class CornerSnapController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        PointerInput& pointer;
        LoupeController& loupe;
    };
    CornerSnapController(const Document& doc, AppSettings& settings, const ShownPicture& picture, Parts parts,
                         QObject* parent);
    // The menu shows the use the settings hold.
    void applySettings();
    // Where a point placed now at image point p would go; nothing where it stays.
    std::optional<TDPoint> snapAt(TDPoint p, double dispScale) const;

private:
    bool snapsInThisMode() const;

    const Document& doc_;
    AppSettings& settings_;
    const ShownPicture& picture_;
    Parts parts_;
};

}  // namespace vmd
