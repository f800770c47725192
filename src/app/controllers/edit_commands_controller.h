#pragma once
// The commands of the Edit menu and the tool buttons routed to them. Most enter an
// operation mode, first switching on the view of what they edit; the others act on the
// document at once (reset, delete all, change of plane).
#include <QObject>

namespace vmd {

class CommandTable;
class Document;
class ModeDisplay;
class PointerHost;
class PointerInput;
class ToolPanel;
struct AppSettings;

class EditCommandsController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        ToolPanel& tools;
        PointerInput& pointer;
        PointerHost& host;
    };
    EditCommandsController(Document& doc, const AppSettings& settings, Parts parts, QObject* parent);

private:
    bool askYesNo(const char* text);
    void resetAll();
    void setReference();
    void setCrossLine();
    void switchPlane();
    void deleteAll(bool distances);

    Document& doc_;
    const AppSettings& settings_;
    Parts parts_;
};

}  // namespace vmd
