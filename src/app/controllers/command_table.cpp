#include "app/controllers/command_table.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include "app/gui_prompter.h"
#include "geometry/error_trail.h"

namespace vmd {

CommandTable::CommandTable(QWidget& window, PrompterSource prompter)
    : window_(window), prompter_(std::move(prompter)) {}

QAction* CommandTable::action(const QString& name) const {
    return window_.findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

QMenu* CommandTable::menu(const QString& name) const { return window_.findChild<QMenu*>(name); }

bool CommandTable::checked(const char* actionName) const { return action(QLatin1String(actionName))->isChecked(); }

void CommandTable::check(const char* actionName) { action(QLatin1String(actionName))->setChecked(true); }

void CommandTable::bind(const QString& name, const char* frameName, std::function<void()> handler) {
    QAction* a = action(name);
    Q_ASSERT(a);
    built_.insert(name);
    commands_.insert(name, Command{frameName, std::move(handler)});
    QObject::connect(a, &QAction::triggered, &window_, [this, name] { runGuarded([&] { runCommand(name); }); });
}

void CommandTable::runCommand(const QString& name) {
    if (beforeCommand_) beforeCommand_();
    const Command& command = commands_[name];
    if (!command.frameName) return command.handler();
    ErrorFrame frame(command.frameName);
    command.handler();
}

void CommandTable::runGuarded(const std::function<void()>& handler) const {
    try {
        handler();
    } catch (const std::exception& e) {
        // Noted before the message is shown: its modal loop repaints, and a repaint that
        // fails for the same reason must not report it a second time.
        lastShownError_ = e.what();
        prompter().Warn(e.what());
    }
}

// The menu item's handler itself, so that an error passes the button's routine on its way.
void CommandTable::runFromButton(const QString& button, const QString& command) {
    runGuarded([&] {
        ErrorFrame frame("SpeedButton_MenuClick");
        senderButton_ = button;
        const auto forget = qScopeGuard([this] { senderButton_.clear(); });
        runCommand(command);
    });
}

void CommandTable::reportPaintFailure(const std::string& text) const {
    if (text == lastShownError_) return;
    lastShownError_ = text;
    QTimer::singleShot(0, &window_, [this, text] { prompter().Warn(text); });
}

}  // namespace vmd
