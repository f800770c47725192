/*
 * Catches exceptions around Qt's event delivery and reports them in a message box, so the event
 * loop keeps running.
 */
#include "app/vmd_application.h"

#include <QMessageBox>
#include <exception>

namespace vmd {

VmdApplication::VmdApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VmdApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowErrorText(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorText(QStringLiteral("不明なエラーが発生しました."));
    }
    // Reached only after an exception; false reports the event as not handled.
    return false;
}

void ShowErrorText(const QString& text) {
    QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Vermada"), text);
}

}  // namespace vmd
