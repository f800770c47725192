#pragma once
// The main window's modal questions: the document's prompts plus the file dialogs.
// The program uses QtPrompter; tests put in one with scripted answers.
#include <QString>
#include <optional>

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
    // A file to open; nullopt when cancelled.
    virtual std::optional<QString> OpenFileName(const QString& caption, const QString& folder,
                                                const QString& filter) = 0;
    // A file to write; nullopt when cancelled. An existing file is chosen without a
    // question, as the save dialogs of the program always did.
    virtual std::optional<QString> SaveFileName(const SaveDialogSetup& setup) = 0;
    // The same, with the entry of the type list the user left chosen (one entry of
    // setup.filter, whose entries are separated by ";;").
    struct SaveChoice {
        QString file;
        QString type;
    };
    virtual std::optional<SaveChoice> SaveFileAndType(const SaveDialogSetup& setup) = 0;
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
    std::optional<QString> OpenFileName(const QString& caption, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> SaveFileName(const SaveDialogSetup& setup) override;
    std::optional<SaveChoice> SaveFileAndType(const SaveDialogSetup& setup) override;

private:
    QWidget* parent_;
};

}  // namespace vmd
