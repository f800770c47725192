#pragma once
// Test fixture of the main window: a private data folder, pictures made on the fly, the
// window with a scripted prompter, and readers for what the program wrote.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "app/main_window.h"
#include "app/scripted_prompter.h"
#include "geometry/error_trail.h"

namespace vmd {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        ASSERT_TRUE(pictures.isValid());
        ErrorTrail::instance().clearForTest();
    }
    void TearDown() override { ErrorTrail::instance().clearForTest(); }

    // A fresh main window over the data folder (a second call is a restart of the program).
    // The tests click exactly where they mean: the corner snap is off unless asked for
    // (its own tests), as the user can turn it off.
    MainWindow& start(bool cornerSnap = false) {
        window.reset();
        window = std::make_unique<MainWindow>(StartupOptions{data.path(), data.path()});
        auto scripted = std::make_unique<ScriptedPrompter>();
        prompter = scripted.get();
        window->setPrompter(std::move(scripted));
        if (!cornerSnap) window->action(QStringLiteral("cornerSnapNever"))->trigger();
        return *window;
    }

    // A JPEG of the given size; different sizes give different checksums.
    QString makePicture(const QString& name, int width, int height, QColor color = QColor(180, 160, 140)) {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(color);
        const QString path = pictures.filePath(name);
        EXPECT_TRUE(img.save(path, "JPG"));
        return path;
    }

    QString tempFile(const QString& name) const { return data.filePath(QStringLiteral("Temp/") + name); }

    static QByteArray readAll(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    QTemporaryDir data;
    QTemporaryDir pictures;
    std::unique_ptr<MainWindow> window;
    ScriptedPrompter* prompter = nullptr;
};

}  // namespace vmd
