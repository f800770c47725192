#pragma once
// The picture on screen and the picture as loaded. The shown one is always made from the
// loaded one with image-processing settings; what it was made from is kept, so it is
// made again only when those change.
#include <QtGlobal>

#include "document/document.h"
#include "imaging/picture.h"

namespace vmd {

struct ShownPicture {
    Picture shown;
    Picture loaded;
    qint64 madeFrom = 0;           // cache key of the loaded picture the shown one was made from
    TEffectSettings madeWith;      // the settings it was made with

    bool has() const { return !shown.isNull(); }
    bool isCurrentFor(const TEffectSettings& settings) const {
        return madeFrom == loaded.image().cacheKey() && madeWith == settings;
    }
    void clear() {
        shown = Picture();
        loaded = Picture();
    }
};

}  // namespace vmd
