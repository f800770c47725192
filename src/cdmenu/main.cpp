// discmenu: the launcher of the distribution disc. It lives at the disc's root beside
// discmenu.ini, which names the programs and documents its buttons start.
#include <QApplication>
#include <QTimer>

#include "cdmenu/builtin_pictures.h"
#include "cdmenu/disc_menu_window.h"
#include "cdmenu/menu_fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("discmenu"));
    QApplication::setApplicationDisplayName(QStringLiteral("V.M.D.ｲﾝｽﾄｰﾗｰ"));
    QApplication::setWindowIcon(vmd::MenuIcon());
    vmd::InstallMenuFontSubstitutions();
    QApplication::setFont(vmd::MenuFont(vmd::kMenuPGothic, 12));

    vmd::DiscMenuWindow window(QCoreApplication::applicationDirPath());
    window.show();
    // Lets a screenshot run end the program by itself.
    const int quitAfter = qEnvironmentVariableIntValue("VMD_QUIT_AFTER_MS");
    if (quitAfter > 0) QTimer::singleShot(quitAfter, &app, &QApplication::quit);
    return app.exec();
}
