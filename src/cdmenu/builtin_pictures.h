#pragma once
// The pictures built into the disc menu, drawn in code: the wallpaper "WALL" and the two
// small pictures "LOGO" and "TXT" with transparent backgrounds.
#include <QIcon>
#include <QImage>

namespace vmd {

// As large as the menu's client area, so that repeating it covers the window once.
QImage WallPicture();
QImage LogoPicture();
QImage TextPicture();
QIcon MenuIcon();

}  // namespace vmd
