// Markdown tables of the floor sheet and the balance runs, with money in the game's own abbreviated text.
#include "BalanceReport.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "framework/tools/ToolMgr.h"

namespace fry {

// Builds one Markdown text from the floor sheet, the runs and the table check. Markdown writes the
// price table, one milestone table for all worlds, a summary line per world and the logged
// warnings, then the purchase tables if asked. Clock formats its times, Money its amounts, and
// Price adds the sign and currency that a path row needs. Nothing is kept between calls.
std::string BalanceReport::Clock(double seconds) {
    // Negative times count as zero, and rounding comes before the split so that seconds carry
    // over: 3599.7 becomes 3600 and prints 1:00:00, not 0:59:60.
    const long long total = static_cast<long long>(std::llround(std::max(0.0, seconds)));
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

std::string BalanceReport::Money(double amount) {
    // A decimal is shown only when it says something: 12.5 prints as 12.5, while 12.04 lies within
    // 0.05 of a whole number and goes to ACNum like the amounts from 1000 up.
    if (std::fabs(amount) < 1000.0 && std::fabs(amount - std::round(amount)) > 0.05) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", amount);
        return text;
    }
    return ToolMgr::Instance().ACNum(amount, false, 3);
}

namespace {

std::string Price(const PathRow& row) {
    // Only a purchase can be free; a claim that paid nothing still prints with its plus sign.
    if (row.price == 0.0 && !row.isReward) return "free";
    std::string text = (row.isReward ? "+" : "") + BalanceReport::Money(row.price);
    if (row.currency == CurrencyType::Diamond) text += " diamonds";
    return text;
}

}  // namespace

std::string BalanceReport::Markdown(const std::vector<FloorSheet::Row>& sheet,
                                    const std::vector<WorldRun>& runs, const TableCheck& check,
                                    bool withPath) {
    std::ostringstream out;
    out << "### Prices and gains\n\n";
    out << "| Row | World | Machine | Unlock | Level 1 to 2 | Level 19 to 20 | Levels 1 to 20 | Gain at 1 | "
           "Gain at 20 "
           "|\n";
    out << "|---:|---:|---|---:|---:|---:|---:|---:|---:|\n";
    // Index 0 marks the start machine's row, which StartMachine leaves without index, world or
    // unlock price, hence the dash, "all" and "free".
    for (const FloorSheet::Row& row : sheet)
        out << "| " << (row.index ? std::to_string(row.index) : "-") << " | "
            << (row.world ? std::to_string(row.world) : "all") << " | " << row.machine << " | "
            << (row.index ? Money(row.unlockPrice) : "free") << " | " << Money(row.firstLevelPrice) << " | "
            << Money(row.lastLevelPrice) << " | " << Money(row.allLevelsPrice) << " | "
            << Money(row.firstGain) << " | " << Money(row.lastGain) << " |\n";
    out << "\n";
    out << "### Milestones\n\n";
    out << "| World | Milestone | Time in world | Time since start | Gold/s | Piece value |\n";
    out << "|---|---|---:|---:|---:|---:|\n";
    for (const WorldRun& run : runs)
        for (const Milestone& m : run.milestones)
            out << "| " << run.worldId << " " << run.worldName << " | " << m.name << " | " << Clock(m.time)
                << " | " << Clock(m.totalTime) << " | " << Money(m.income) << " | " << Money(m.pieceValue)
                << " |\n";
    out << "\n";
    for (const WorldRun& run : runs) {
        // The longest stretch with nothing to buy or claim: the wait a player feels most.
        double longest = 0.0;
        double longestAt = 0.0;
        // Starting at 1 gives each row a predecessor, and a run with fewer than two rows reports a
        // zero wait. Equal gaps keep the earliest: rows at 0, 10, 70 and 130 seconds give 60
        // seconds from 0:00:10.
        for (size_t i = 1; i < run.rows.size(); ++i)
            if (run.rows[i].time - run.rows[i - 1].time > longest) {
                longest = run.rows[i].time - run.rows[i - 1].time;
                longestAt = run.rows[i - 1].time;
            }
        out << "World " << run.worldId << " (" << run.worldName << "): " << run.missionsClaimed << " of "
            << run.missionCount << " missions claimed in " << Clock(run.endTime) << ", "
            << Money(run.diamondsLeft) << " diamonds left over; longest wait " << Clock(longest) << " from "
            << Clock(longestAt);
        if (run.stuck.empty())
            out << ".\n";
        else
            out << "; STUCK: " << run.stuck << ".\n";
    }
    out << "\n";
    if (check.warnings == 0 && check.errors == 0) {
        out << "The tables loaded with no warning and no error.\n";
    } else {
        out << "The tables logged " << check.warnings << " warning(s) and " << check.errors
            << " error(s):\n\n";
        for (const std::string& line : check.lines)
            out << "- " << line << "\n";
    }
    if (!withPath) return out.str();

    // A second pass over the runs keeps the long tables after every summary line.
    for (const WorldRun& run : runs) {
        out << "\n### World " << run.worldId << " (" << run.worldName << "): the path\n\n";
        out << "| Time | Event | Price | Gold after | Gold/s | Piece value |\n";
        out << "|---:|---|---:|---:|---:|---:|\n";
        for (const PathRow& row : run.rows)
            out << "| " << Clock(row.time) << " | " << row.event << " | " << Price(row) << " | "
                << Money(row.goldAfter) << " | " << Money(row.income) << " | " << Money(row.pieceValue)
                << " |\n";
    }
    return out.str();
}

}  // namespace fry
