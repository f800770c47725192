#pragma once
// Which commands the measurement document allows: the enabling rules applied on every
// mode change, and the tool button that shows each mode.
#include <QString>
#include <cstdint>
#include <vector>

#include "document/document.h"

namespace vmd {

struct CommandRule {
    QString name;                                    // menu item, tool button or control
    bool (*holds)(const Document& doc, bool image);  // enabled when this holds
};

// Every control that depends on the document, with the condition that enables it.
const std::vector<CommandRule>& CommandRules();

// The tool button shown pressed in this mode; empty for modes without one.
QString ModeButtonName(uint8_t mode);

}  // namespace vmd
