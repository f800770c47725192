/*
 * Replaces the message boxes with lists: a test fills yesNoAnswers in the order the questions will
 * come, runs the code, then reads the recorded texts.
 */
#pragma once
// For the dialogs' tests: records every message and answers questions from a script.
#include <deque>
#include <string>
#include <vector>

#include "document/prompt.h"

namespace vmd {

class TestPrompter : public Prompter {
public:
    std::deque<bool> yesNoAnswers;
    std::vector<std::string> questions;
    std::vector<std::string> warnings;
    std::vector<std::string> informations;

    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        // With the script used up the answer is no, and the question is still recorded.
        if (yesNoAnswers.empty()) return false;
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    void Warn(const std::string& text) override { warnings.push_back(text); }
    void Inform(const std::string& text) override { informations.push_back(text); }
    // Gives no text back and takes nothing from yesNoAnswers; the prompt joins the questions list.
    std::optional<std::string> InputText(const std::string&, const std::string& prompt, const std::string&) override {
        questions.push_back(prompt);
        return std::nullopt;
    }
};

}  // namespace vmd
