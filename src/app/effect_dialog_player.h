#pragma once
// Test support: answers the image-processing dialogs of the real window as they show.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

#include <gtest/gtest.h>

#include "dialogs/effect_dialog.h"

namespace vmd {

using DialogStep = std::function<void(EffectDialog&)>;

// Runs the steps on the image-processing dialogs as they show, one step per dialog.
inline void PlayDialogs(std::deque<DialogStep> steps, QPointer<EffectDialog> last = nullptr, int triesLeft = 300) {
    if (steps.empty()) return;
    QTimer::singleShot(10, [steps = std::move(steps), last, triesLeft]() mutable {
        auto* dialog = qobject_cast<EffectDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == last) {
            if (triesLeft > 0) PlayDialogs(std::move(steps), last, triesLeft - 1);
            else ADD_FAILURE() << "no image-processing dialog showed";
            return;
        }
        const DialogStep step = steps.front();
        steps.pop_front();
        QPointer<EffectDialog> handled(dialog);
        PlayDialogs(std::move(steps), handled);
        step(*dialog);
    });
}

}  // namespace vmd
