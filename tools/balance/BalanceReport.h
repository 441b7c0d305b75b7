// The balance tool's Markdown: the floor sheet, the milestones of every world, then each world's greedy path.
#pragma once

#include <string>
#include <vector>

#include "FloorSheet.h"
#include "GreedyPlayer.h"

namespace fry {

class BalanceReport {
public:
    struct TableCheck {
        int warnings = 0;
        int errors = 0;
        std::vector<std::string> lines;  // the warning and error lines, as logged
    };

    // The floor sheet, the milestones, and (withPath) the purchase-by-purchase tables.
    static std::string Markdown(const std::vector<FloorSheet::Row>& sheet, const std::vector<WorldRun>& runs,
                                const TableCheck& check, bool withPath);
    // "h:mm:ss"
    static std::string Clock(double seconds);
    // The game's own money text, or the plain number below 1000 with one decimal when it has one.
    static std::string Money(double amount);
};

}  // namespace fry
