#pragma once
// The whole menu bar of the main window: one QAction per command, named as the command
// (openPicture, zoomAll, ...), parented to the window so it can be found by name.
#include <QString>

class QMainWindow;
class QMenu;

namespace vmd {

constexpr int kRecentFileCount = 5;

// Builds the menus ﾌｧｲﾙ, 編集, 表示 and ﾍﾙﾌﾟ into window's menu bar. Menus carry the
// names fileMenu, editMenu, viewMenu, helpMenu and the submenus distanceMenu, areaMenu, settingMenu, groupMenu.
// The separator before the recent files is the action recentFilesSeparator.
void BuildMenuBar(QMainWindow& window);

}  // namespace vmd
