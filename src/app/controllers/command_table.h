#pragma once
// The window's commands by name: each menu command's action, its handler and the routine
// name it runs under on the error trail. Every handler runs guarded: an error is shown
// once with its own text and the program goes on. A command without a handler stays
// disabled.
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace vmd {

class GuiPrompter;

class CommandTable {
public:
    using PrompterSource = std::function<GuiPrompter&()>;

    CommandTable(QWidget& window, PrompterSource prompter);

    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    bool checked(const char* actionName) const;
    void check(const char* actionName);
    GuiPrompter& prompter() const { return prompter_(); }
    QWidget& window() const { return window_; }

    // frameName: the handler's name on the error trail; nullptr for a handler without one.
    void bind(const QString& name, const char* frameName, std::function<void()> handler);
    // Runs the handler bound to a command, under its name on the error trail.
    void runCommand(const QString& name);
    // Runs a handler at the boundary of the event loop.
    void runGuarded(const std::function<void()>& handler) const;
    // A control whose handler exists without being a bound command.
    void markBuilt(const QString& name) { built_.insert(name); }
    bool built(const QString& name) const { return built_.contains(name); }
    // Runs before every command (an entry typed into a box becomes a step of its own first).
    void setBeforeCommand(std::function<void()> hook) { beforeCommand_ = std::move(hook); }
    // Routes a tool button's click to a command; senderButton() names it meanwhile.
    void runFromButton(const QString& button, const QString& command);
    const QString& senderButton() const { return senderButton_; }

    // A paint that fails fails again on every repaint until the document changes. The
    // user hears of it once, after the paint (no message box inside a paint), and not at
    // all when the action that caused it has just reported the same error.
    void reportPaintFailure(const std::string& text) const;
    void paintSucceeded() const { lastShownError_.clear(); }

private:
    struct Command {
        const char* frameName = nullptr;
        std::function<void()> handler;
    };

    QWidget& window_;
    PrompterSource prompter_;
    QHash<QString, Command> commands_;
    QSet<QString> built_;
    QString senderButton_;
    std::function<void()> beforeCommand_;
    mutable std::string lastShownError_;  // the error text the user saw last
};

}  // namespace vmd
