#pragma once
// While long work runs under an event loop of its own (a scan), the window repaints but
// takes no commands: mouse, keys, wheel, menu shortcuts and drops aimed at it are
// dropped and closing it is refused; Esc calls `onEscape`. Windows of their own, such
// as a save dialog the work asks, are not touched.
#include <QObject>
#include <functional>

class QWidget;

namespace vmd {

class BusyInputGuard : public QObject {
public:
    BusyInputGuard(QWidget& window, std::function<void()> onEscape);
    ~BusyInputGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool aimedAtWindow(QObject* watched) const;

    QWidget& window_;
    std::function<void()> onEscape_;
};

}  // namespace vmd
