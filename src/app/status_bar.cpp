/*
 * Lays out the status bar and reports double clicks on it. The constructor builds the panels that
 * the header's accessors hand out, and Qt's parent ownership deletes them with the bar.
 */
#include "app/status_bar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

namespace vmd {

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("statusBar"));
    setSizeGripEnabled(true);
    static const int widths[3] = {230, 150, 200};
    // Object names count from 1 while the index counts from 0, so panels_[0] is StatusPanel1. Only
    // the last panel gets stretch 1 and takes the spare width.
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panels_[i]->setMinimumWidth(widths[i]);
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    spread_ = new QLabel(this);
    spread_->setObjectName(QStringLiteral("StatusPanelSpread"));
    spread_->setFrameShape(QFrame::Panel);
    spread_->setFrameShadow(QFrame::Sunken);
    spread_->setMinimumWidth(240);  // room for "合計面積 -12.345 ㎡ ± 0.123 (95%)"
    // Permanent widgets sit at the right end and stay visible while a temporary showMessage() text
    // covers the others.
    addPermanentWidget(spread_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progressBar"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setFixedWidth(150);
    addPermanentWidget(progress_);
}

void MainStatusBar::mouseDoubleClickEvent(QMouseEvent* e) {
    emit doubleClicked(e->modifiers());
    QStatusBar::mouseDoubleClickEvent(e);
}

}  // namespace vmd
