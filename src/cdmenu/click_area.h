#pragma once
// An invisible spot that reacts to a click (the disc menu's hidden way to its
// information box).
#include <QWidget>

namespace vmd {

class ClickArea : public QWidget {
    Q_OBJECT
public:
    explicit ClickArea(QWidget* parent = nullptr) : QWidget(parent) {}

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vmd
