// The playtest bot's record: a row every few seconds of play and one for each purchase, written as CSV.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace fry {

// The purchase text of a row that marks a break between sessions starts with this.
inline constexpr const char* kBreakRow = "break ";

struct TimelineRow {
    double playTime = 0.0;  // seconds played, breaks not counted
    double gameTime = 0.0;  // seconds since the start, breaks counted
    int world = 1;
    double gold = 0.0;
    double diamonds = 0.0;
    double income = 0.0;        // gold gained per second since the last row, purchases added back
    double secondIncome = 0.0;  // what the game says it earns a second
    double offline = 0.0;       // offline earnings collected since the last row (not in income)
    bool affordable = false;    // since the last row, something in view could be paid for (saved for or not)
    std::string purchase;       // what was bought (the button's path and price), or empty
};

class Timeline {
public:
    void Add(TimelineRow row) { m_rows.push_back(std::move(row)); }
    const std::vector<TimelineRow>& rows() const { return m_rows; }
    void WriteCsv(std::ostream& out) const;
    // The longest time, in seconds of play, from a row that measured income to the next one that did (or to
    // the end); nothing before the first income counts.
    double LongestStop() const;
    // Sessions that earned nothing: the play time at which each one began, when the session measured no
    // income or, after a break, the return collected no offline earnings. Rows are split at each break.
    std::vector<double> SessionsWithoutEarnings() const;
    // The play time of the first purchase whose description contains `what`; negative when none.
    double FirstPurchase(const std::string& what) const;

private:
    std::vector<TimelineRow> m_rows;
};

}  // namespace fry
