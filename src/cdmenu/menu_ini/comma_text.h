#pragma once
// Comma text as the settings of a disc menu are written: fields separated by commas, an
// unquoted blank also ends a field, and a field in double quotes keeps blanks and commas
// ("" inside quotes stands for one quote).
#include <string>
#include <string_view>
#include <vector>

namespace vmd {

// Blanks are the control characters and the space. Blanks before a field and around a
// comma are skipped; a comma at the very end adds an empty last field. Text after a NUL
// is ignored. A quote left open runs to the end of the text.
std::vector<std::string> SplitCommaText(std::string_view text);

// Without spaces and tabs at either end, as ini values are read.
std::string_view TrimBlanks(std::string_view s);

}  // namespace vmd
