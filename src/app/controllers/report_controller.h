#pragma once
// What leaves the program as a page: the PDF report, opened in the desktop's viewer, and
// the printed picture with its overlays.
#include <QObject>

#include "dialogs/desktop_open.h"

namespace vmd {

class CommandTable;
class Document;
class MainStatusBar;
class ModeDisplay;
struct AppSettings;
struct RegionalFormats;
struct ShownPicture;

class ReportController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        MainStatusBar& status;
        const DesktopOpener& desktopOpen;
    };
    ReportController(Document& doc, AppSettings& settings, const RegionalFormats& formats,
                     const ShownPicture& picture, Parts parts, QObject* parent);

private:
    void exportPdf();
    void printPicture();

    Document& doc_;
    AppSettings& settings_;
    const RegionalFormats& formats_;
    const ShownPicture& picture_;
    Parts parts_;
};

}  // namespace vmd
