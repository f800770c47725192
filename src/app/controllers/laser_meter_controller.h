#pragma once
// The laser-meter list: the meter's file is read when a picture is opened, and the
// base-line commands W and H offer its lengths for their box.
#include <QObject>

namespace vmd {

class CommandTable;
class HeaderBar;
class LaserMeterList;
class ModeDisplay;
class NumericEdit;
class ToolPanel;
struct AppSettings;

class LaserMeterController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        HeaderBar& header;
        ToolPanel& tools;
    };
    LaserMeterController(AppSettings& settings, Parts parts, QObject* parent);
    LaserMeterList& list() { return *list_; }

    // Before a picture is opened, when the settings ask for the meter's file.
    void offerImport();

private:
    void importFile();
    void offerLength(NumericEdit* box, const QString& buttonName);

    AppSettings& settings_;
    Parts parts_;
    LaserMeterList* list_;  // lives as long as the window
};

}  // namespace vmd
