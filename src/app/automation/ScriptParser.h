// Turns automation script lines into commands: one command a line, '#' comments, blank lines skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/automation/ScriptCommand.h"

namespace fry {

class ScriptParser {
public:
    struct Result {
        std::optional<ScriptCommand> command;  // none for a blank or comment line, or a bad one
        std::string error;                     // why the line is bad; empty when it is not
        bool Ok() const { return error.empty(); }
    };

    // Parses one line (without its line break). Words are separated by spaces or tabs; a path or a file name
    // is the rest of the line, so it may hold spaces.
    static Result ParseLine(std::string_view line, int lineNumber);
};

}  // namespace fry
