#pragma once
// The application object. Its notify() is the outermost level of error handling: an
// error that escaped a handler is shown once, with its own text, and the program goes on.
#include <QApplication>

namespace vmd {

class VmdApplication : public QApplication {
    Q_OBJECT
public:
    VmdApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The default error report: a warning box with the error's text.
void ShowErrorText(const QString& text);

}  // namespace vmd
