#pragma once
// The splash window shown once at the first activation of the main window: a 350 by 274
// borderless window with a picture drawn in code and the version label.
#include <QString>
#include <QWidget>

namespace vmd {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 350;
    static constexpr int kHeight = 274;

    // versionLabel: the red label, for example "Version 1".
    explicit SplashWindow(const QString& versionLabel, QWidget* parent = nullptr);

    // Centred over the given window frame.
    void placeOver(const QRect& frame);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString versionLabel_;
};

}  // namespace vmd
