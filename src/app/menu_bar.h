#pragma once
// The whole menu bar of the main window: one QAction per command, named as the command
// (mnOpen, mnZoomAll, ...), parented to the window so it can be found by name.
#include <QString>

class QMainWindow;
class QMenu;

namespace vmd {

constexpr int kRecentFileCount = 5;

// Builds the menus ﾌｧｲﾙ, 編集, 表示 and ﾍﾙﾌﾟ into window's menu bar. Menus carry the
// names mnFile, mnEdit, mnShow, mnHelp and the submenus mnDist, mnSpace, mnChange, mnGroup.
// The separator before the recent files is the action mnFileName0.
void BuildMenuBar(QMainWindow& window);

}  // namespace vmd
