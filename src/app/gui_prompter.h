#pragma once
// The main window's modal questions: the document's prompts plus the file dialogs.
// The program uses QtPrompter; tests put in one with scripted answers.
#include <QString>
#include <functional>
#include <optional>

#include "app/dialog_folder.h"
#include "document/prompt.h"

class QWidget;

namespace vmd {

// What a save dialog starts with.
struct SaveDialogSetup {
    QString caption;
    QString folder;         // initial folder
    QString fileName;       // proposed name, without folder
    QString filter;         // "csv files (*.csv)"
    QString defaultSuffix;  // added to a name typed without extension, "csv"
};

class GuiPrompter : public Prompter {
public:
    struct SaveChoice {
        QString file;
        QString type;
    };

    // Where a dialog starts when the folder asked for cannot be used (gone, or on /proc,
    // /sys or /dev): the folder of the picture on screen, for example.
    void setFallbackFolder(std::function<QString()> fallback) { fallback_ = std::move(fallback); }

    // A file to open; nullopt when cancelled.
    std::optional<QString> OpenFileName(const QString& caption, const QString& folder, const QString& filter) {
        return askOpenFileName(caption, startFolder(folder), filter);
    }
    // A file to write; nullopt when cancelled. An existing file is chosen without a
    // question, as the save dialogs of the program always did.
    std::optional<QString> SaveFileName(const SaveDialogSetup& setup) { return askSaveFileName(safe(setup)); }
    // The same, with the entry of the type list the user left chosen (one entry of
    // setup.filter, whose entries are separated by ";;").
    std::optional<SaveChoice> SaveFileAndType(const SaveDialogSetup& setup) { return askSaveFileAndType(safe(setup)); }

protected:
    // The dialogs themselves, always given a folder they may start in.
    virtual std::optional<QString> askOpenFileName(const QString& caption, const QString& folder,
                                                   const QString& filter) = 0;
    virtual std::optional<QString> askSaveFileName(const SaveDialogSetup& setup) = 0;
    virtual std::optional<SaveChoice> askSaveFileAndType(const SaveDialogSetup& setup) = 0;

private:
    QString startFolder(const QString& folder) const {
        return SafeDialogFolder(folder, fallback_ ? fallback_() : QString());
    }
    SaveDialogSetup safe(SaveDialogSetup setup) const {
        setup.folder = startFolder(setup.folder);
        return setup;
    }

    std::function<QString()> fallback_;
};

// Real message boxes and file dialogs, parented to the main window.
class QtPrompter : public GuiPrompter {
public:
    explicit QtPrompter(QWidget* parent) : parent_(parent) {}

    bool AskYesNo(const std::string& text) override;
    void Warn(const std::string& text) override;
    void Inform(const std::string& text) override;
    std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override;

protected:
    std::optional<QString> askOpenFileName(const QString& caption, const QString& folder,
                                           const QString& filter) override;
    std::optional<QString> askSaveFileName(const SaveDialogSetup& setup) override;
    std::optional<SaveChoice> askSaveFileAndType(const SaveDialogSetup& setup) override;

private:
    QWidget* parent_;
};

}  // namespace vmd
