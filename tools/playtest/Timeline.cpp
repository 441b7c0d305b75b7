// Writes and reads back the playtest bot's timeline.
#include "Timeline.h"

#include <algorithm>
#include <ostream>

#include "framework/tools/NumberFormat.h"

namespace fry {

namespace {
// A purchase's text may hold a comma (never in today's paths, but a name could); CSV quotes it.
std::string CsvField(const std::string& text) {
    // Only a comma, a quote or a line break needs quoting; other text goes out unchanged.
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside a quoted field is doubled, so a"b is written as "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}
}  // namespace

void Timeline::WriteCsv(std::ostream& out) const {
    out << "play_s,game_s,world,gold,diamonds,income_per_s,second_income,offline,affordable,purchase\n";
    for (const TimelineRow& row : m_rows)
        out << NumberFormat::Fixed(row.playTime, 1) << ',' << NumberFormat::Fixed(row.gameTime, 1) << ','
            << row.world << ',' << NumberFormat::Fixed(row.gold, 1) << ','
            << NumberFormat::Fixed(row.diamonds, 0) << ',' << NumberFormat::Fixed(row.income, 2) << ','
            << NumberFormat::Fixed(row.secondIncome, 2) << ',' << NumberFormat::Fixed(row.offline, 0) << ','
            << (row.affordable ? 1 : 0) << ',' << CsvField(row.purchase) << '\n';
}

double Timeline::LongestStop() const {
    double longest = 0.0;
    // Negative until a row has measured income, which keeps the wait before the first sale out of
    // the result.
    double lastPaid = -1.0;
    for (const TimelineRow& row : m_rows) {
        if (!row.purchase.empty()) continue;  // a purchase row measures no stretch of its own
        // Measured before lastPaid moves, so the row where income returns still counts the full
        // gap. Income at 10 s, none at 20 s and 80 s, then income at 90 s gives 80 s.
        if (lastPaid >= 0.0) longest = std::max(longest, row.playTime - lastPaid);
        if (row.income > 0.0) lastPaid = row.playTime;
    }
    return longest;
}

std::vector<double> Timeline::SessionsWithoutEarnings() const {
    std::vector<double> idle;
    double start = 0.0;
    bool afterBreak = false;
    bool earned = false;
    bool collected = false;
    // The first session follows no break, so it is judged by income alone; later ones must also
    // have collected offline earnings.
    const auto close = [&] {
        if (!earned || (afterBreak && !collected)) idle.push_back(start);
    };
    for (const TimelineRow& row : m_rows) {
        // A prefix test. It must come before the skip of purchase rows below, because a break row
        // has purchase text too.
        if (row.purchase.rfind(kBreakRow, 0) == 0) {
            close();
            start = row.playTime;
            afterBreak = true;
            earned = collected = false;
            continue;
        }
        if (!row.purchase.empty()) continue;
        earned = earned || row.income > 0.0;
        collected = collected || row.offline > 0.0;
    }
    // No break row follows the last session, so it is closed here. An empty timeline has no
    // session to report.
    if (!m_rows.empty()) close();
    return idle;
}

double Timeline::FirstPurchase(const std::string& what) const {
    for (const TimelineRow& row : m_rows)
        if (row.purchase.find(what) != std::string::npos) return row.playTime;
    return -1.0;
}

}  // namespace fry
