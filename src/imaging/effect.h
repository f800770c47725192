#pragma once
// Image processing: the shown picture is always rebuilt from the picture as loaded with
// the current image-processing settings, never changed step upon step, so any setting
// can be taken back and the loaded picture stays as it was read.
#include "document/document.h"
#include "imaging/picture.h"

namespace vmd {

// The loaded picture with the settings applied, in this order and each only when its
// setting asks for it: quarter turn (Rotate 1 = +90, 2 = -90), noise removal
// (Noise > 0), sharpening (Sharp > 0), saturation (Chroma != 0), brightness
// (RGBLevel != 0), inversion (any channel on). The filters are defined in
// effect_filters.h. Values outside their ranges are held to them.
//
// With neutral settings the result is the loaded picture itself: the pixels are shared,
// and neither picture can change the other. Otherwise the work needs one picture-sized
// buffer besides the result, whatever the number of steps. `reuse`, the shown picture
// that the result replaces, lends its memory to the work when nothing else holds it, so a
// picture rebuilt again and again (previews) does not ask for fresh memory each time.
//
// `progress` hears 0 and 100 around each step and 0 after it. A failure leaves
// "Effect  [process = N]" on the error trail, N being the step reached (1 the start,
// 2 to 7 the steps in the order above), and passes on; a null picture gives a null one.
Picture Effect(const Picture& source, const TEffectSettings& settings, const ProgressCallback& progress = {},
               Picture&& reuse = Picture());

// True when the settings change nothing.
bool IsNeutral(const TEffectSettings& settings);

}  // namespace vmd
