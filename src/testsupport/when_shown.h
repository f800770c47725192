#pragma once
// For GUI tests: acts on a modal dialog of type Dialog as soon as it shows (polled every
// 10 ms for up to 2 s), so a test can answer a dialog that the code under test runs.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace vmd {

template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> act, int triesLeft = 200) {
    QTimer::singleShot(10, [act, triesLeft] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (triesLeft > 0) WhenShown<Dialog>(act, triesLeft - 1);
            else ADD_FAILURE() << "no modal " << Dialog::staticMetaObject.className() << " showed";
            return;
        }
        act(*dialog);
    });
}

}  // namespace vmd
