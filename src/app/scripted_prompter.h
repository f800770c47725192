#pragma once
// A prompter for tests: answers come from scripts, every message is recorded.
// Running out of scripted answers is a test fault, reported as "No" / cancel.
#include <deque>
#include <string>
#include <vector>

#include "app/gui_prompter.h"

namespace vmd {

class ScriptedPrompter : public GuiPrompter {
public:
    std::deque<bool> yesNoAnswers;
    std::deque<std::string> inputAnswers;  // the texts typed into input boxes
    std::deque<QString> openAnswers;  // an empty text cancels the dialog
    std::vector<std::string> questions;
    std::vector<std::string> warnings;
    std::vector<std::string> informations;
    std::vector<QString> openFolders;  // the initial folder of each open dialog
    std::vector<QString> openFilters;
    std::deque<QString> saveAnswers;  // an empty text cancels the dialog
    std::vector<SaveDialogSetup> saveDialogs;
    std::deque<QString> saveTypes;  // SaveFileAndType: the type entry chosen; the first entry when none
    int unanswered = 0;

    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        if (yesNoAnswers.empty()) {
            ++unanswered;
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    void Warn(const std::string& text) override { warnings.push_back(text); }
    void Inform(const std::string& text) override { informations.push_back(text); }
    std::optional<std::string> InputText(const std::string&, const std::string& prompt,
                                         const std::string&) override {
        questions.push_back(prompt);
        if (inputAnswers.empty()) {
            ++unanswered;
            return std::nullopt;
        }
        std::string answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
protected:
    std::optional<QString> askOpenFileName(const QString&, const QString& folder, const QString& filter) override {
        openFolders.push_back(folder);
        openFilters.push_back(filter);
        if (openAnswers.empty()) {
            ++unanswered;
            return std::nullopt;
        }
        const QString answer = openAnswers.front();
        openAnswers.pop_front();
        if (answer.isEmpty()) return std::nullopt;
        return answer;
    }
    std::optional<QString> askSaveFileName(const SaveDialogSetup& setup) override {
        saveDialogs.push_back(setup);
        if (saveAnswers.empty()) {
            ++unanswered;
            return std::nullopt;
        }
        const QString answer = saveAnswers.front();
        saveAnswers.pop_front();
        if (answer.isEmpty()) return std::nullopt;
        return answer;
    }
    std::optional<SaveChoice> askSaveFileAndType(const SaveDialogSetup& setup) override {
        QString type = setup.filter.section(QStringLiteral(";;"), 0, 0);
        if (!saveTypes.empty()) {
            type = saveTypes.front();
            saveTypes.pop_front();
        }
        const std::optional<QString> file = askSaveFileName(setup);
        if (!file) return std::nullopt;
        return SaveChoice{*file, type};
    }
};

}  // namespace vmd
