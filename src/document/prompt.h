#pragma once
// The one way the program asks the user something modal. The program's
// implementation shows real message boxes; tests script the answers.
#include <optional>
#include <string>

namespace vmd {

class Prompter {
public:
    virtual ~Prompter() = default;
    // Question with the information icon and the buttons Yes and No. True for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // Failure message with the warning icon and the OK button.
    virtual void Warn(const std::string& text) = 0;
    // Information message with the OK button.
    virtual void Inform(const std::string& text) = 0;
    // Input box; nullopt when cancelled.
    virtual std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                                 const std::string& initial) = 0;
};

}  // namespace vmd
