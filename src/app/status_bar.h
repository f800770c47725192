#pragma once
// The status bar statusBar: three text panels (pointer position, zoom factor, guidance,
// the last at least 200 pixels wide), a panel of its own for the ± of what the result line
// shows, and the progress bar progressBar of long work.
#include <QStatusBar>

class QLabel;
class QProgressBar;

namespace vmd {

class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    QLabel* panel(int index) const { return panels_[index]; }  // 0..2
    QProgressBar* progressBar() const { return progress_; }
    QLabel* spreadPanel() const { return spread_; }

signals:
    void doubleClicked(Qt::KeyboardModifiers modifiers);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QLabel* panels_[3];
    QProgressBar* progress_;
    QLabel* spread_;
};

}  // namespace vmd
