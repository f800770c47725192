// vmd: measures real lengths and areas on photographs of flat surfaces.
// Usage: vmd [PICTURE]  opens PICTURE at start.
#include <QCommandLineParser>
#include <QFileInfo>
#include <QFont>
#include <QTimer>

#include "app/app_icon.h"
#include "app/main_window.h"
#include "app/process_setup.h"
#include "app/qt_translations.h"
#include "app/vmd_application.h"
#include "view/print_info.h"

int main(int argc, char** argv) {
    vmd::PrepareProcess();
    vmd::VmdApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vermada"));
    // An empty display name keeps the window title exactly as the program sets it
    // (otherwise the platform appends the application's name).
    QApplication::setApplicationDisplayName(QString());
    QApplication::setWindowIcon(vmd::AppIcon());
    vmd::InstallQtTranslations(app);
    vmd::InstallJapaneseFontSubstitutions();
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("MS UI Gothic"));
    QApplication::setFont(font);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("picture"), QStringLiteral("picture file to open at start"));
    parser.process(app);

    std::unique_ptr<vmd::MainWindow> window;
    try {
        window = std::make_unique<vmd::MainWindow>(
            vmd::StartupOptions{QCoreApplication::applicationDirPath(), qEnvironmentVariable("VMD_DATA_DIR")});
    } catch (const std::exception& e) {
        vmd::ShowErrorText(QString::fromUtf8(e.what()));
        return 1;
    }
    window->show();
    window->activateWindow();

    const QStringList pictures = parser.positionalArguments();
    if (!pictures.isEmpty()) {
        const QString picture = QFileInfo(pictures.front()).absoluteFilePath();
        QTimer::singleShot(0, window.get(), [w = window.get(), picture] { w->runGuarded([&] { w->LoadFile(picture); }); });
    }
    // Lets a screenshot run end the program by itself.
    const int quitAfter = qEnvironmentVariableIntValue("VMD_QUIT_AFTER_MS");
    if (quitAfter > 0) QTimer::singleShot(quitAfter, window.get(), &QWidget::close);
    return app.exec();
}
