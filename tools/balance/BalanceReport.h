// The balance tool's Markdown: the milestones of every world, then each world's greedy path.
#pragma once

#include <string>
#include <vector>

#include "GreedyPlayer.h"

namespace fry {

class BalanceReport {
public:
    struct TableCheck {
        int warnings = 0;
        int errors = 0;
        std::vector<std::string> lines;  // the warning and error lines, as logged
    };

    // withPath false leaves out the purchase-by-purchase tables.
    static std::string Markdown(const std::vector<WorldRun>& runs, const TableCheck& check, bool withPath);
    // "h:mm:ss"
    static std::string Clock(double seconds);
    // The game's own money text, or the plain number below 1000 with one decimal when it has one.
    static std::string Money(double amount);
};

}  // namespace fry
