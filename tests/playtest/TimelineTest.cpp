// The playtest timeline's measures: the longest wait between two payments, the first purchase of a kind,
// and its CSV.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Timeline.h"

namespace fry {
namespace {

// Rows as (play time, income); a negative income marks a purchase row at that time.
Timeline Make(const std::vector<std::pair<double, double>>& rows) {
    Timeline timeline;
    for (const auto& [time, income] : rows) {
        // Fields that are not set here keep the defaults of TimelineRow, so a purchase row carries
        // no income and an income row no purchase text.
        TimelineRow row;
        row.playTime = time;
        // Game time runs level with play time, so a measure gives the same figure whichever of the
        // two it reads.
        row.gameTime = time;
        // Only the sign of the income counts: -1 gives a purchase row, and the number itself is
        // dropped. A zero goes to the other branch and makes a row without income.
        if (income < 0.0)
            row.purchase = "Pool/World_1(Clone)/Factory/Lock_UI/Root/btnUnlock 240";
        else
            row.income = income;
        timeline.Add(row);
    }
    return timeline;
}

TEST(PlaytestTimeline, LongestWaitBetweenPayments) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> rows;
        double longest;
    };
    // A wait runs from one row with income to the next. In the truck case the payments fall at 0,
    // 55 and 130, so the gaps are 55 and 75 and the longest is 75. In the stop case the last
    // payment is at 5 and the rows end at 100, which leaves 95.
    const std::vector<Case> cases = {
        {"no income yet: nothing to wait for", {{0, 0}, {5, 0}, {10, 0}}, 0.0},
        {"the wait before the first sale does not count",
         {{0, 0}, {60, 0}, {120, 0}, {125, 3}, {130, 3}},
         5.0},
        {"lumps from trucks: the gap between two",
         {{0, 4}, {5, 0}, {50, 0}, {55, 9}, {60, 0}, {130, 8}},
         75.0},
        {"a stop that lasts to the end counts", {{0, 4}, {5, 4}, {100, 0}}, 95.0},
        {"a purchase row is no payment", {{0, 4}, {30, -1}, {61, 0}, {62, 1}}, 62.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Make(c.rows).LongestStop(), c.longest) << c.name;
}

// Rows for the session measures: an income row, a return's offline collection, a break or a purchase.
struct SessionRow {
    enum Kind { Income, Offline, Break, Buy } kind;
    double time;
    // The default lets break and purchase rows leave the amount out.
    double amount = 0.0;
};

Timeline MakeSessions(const std::vector<SessionRow>& rows) {
    Timeline timeline;
    for (const SessionRow& r : rows) {
        TimelineRow row;
        row.playTime = r.time;
        if (r.kind == SessionRow::Income) row.income = r.amount;
        if (r.kind == SessionRow::Offline) row.offline = r.amount;
        // The break is recognised by its kBreakRow text in the purchase column, so a break row is
        // a purchase row with a special prefix.
        if (r.kind == SessionRow::Break) row.purchase = std::string(kBreakRow) + "1800 s";
        if (r.kind == SessionRow::Buy)
            row.purchase = "Pool/World_1(Clone)/Factory/Lock_UI/Root/btnUnlock 240";
        timeline.Add(row);
    }
    return timeline;
}

TEST(PlaytestTimeline, SessionsThatEarnedNothing) {
    using R = SessionRow;
    struct Case {
        const char* name;
        std::vector<SessionRow> rows;
        // The expected start times of the idle sessions: 0 for the first one, and the time of the
        // break row for each later one.
        std::vector<double> idle;
    };
    // Offline gold alone does not make a session earn, and neither does income without a
    // collection after a break. The session from 300 is idle in both of those cases: one has
    // income 2 but no offline row, the other collects 900 but has income 0.
    const std::vector<Case> cases = {
        {"one long session that earns", {{R::Income, 5, 0}, {R::Income, 10, 3}}, {}},
        {"one long session that never earns", {{R::Income, 5, 0}, {R::Income, 10, 0}}, {0}},
        {"every return collects and earns",
         {{R::Income, 5, 3},
          {R::Break, 300},
          {R::Offline, 301, 900},
          {R::Income, 305, 2},
          {R::Break, 600},
          {
              R::Income,
              605,
              4,
          },
          {R::Offline, 606, 800}},
         {}},
        {"a return with nothing collected",
         {{R::Income, 5, 3},
          {R::Break, 300},
          {R::Income, 305, 2},
          {R::Break, 600},
          {R::Offline, 601, 9},
          {R::Income, 605, 4}},
         {300}},
        {"a session whose only gold was the offline collection",
         {{R::Income, 5, 3}, {R::Break, 300}, {R::Offline, 301, 900}, {R::Income, 305, 0}},
         {300}},
        {"a purchase is no earning", {{R::Buy, 2}, {R::Income, 5, 0}}, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeSessions(c.rows).SessionsWithoutEarnings(), c.idle) << c.name;
}

TEST(PlaytestTimeline, FirstPurchaseOfAKind) {
    // Both purchase rows carry the same text, so the earlier one at 2.5 has to win over the one at
    // 9.
    Timeline timeline = Make({{0, 0}, {2.5, -1}, {9, -1}});
    EXPECT_DOUBLE_EQ(timeline.FirstPurchase("Factory/Lock_UI"), 2.5);
    // A negative time means that no purchase matched; 0 could be a real purchase time.
    EXPECT_LT(timeline.FirstPurchase("restaurant/"), 0.0);
}

TEST(PlaytestTimeline, CsvQuotesAPurchaseWithAComma) {
    Timeline timeline;
    TimelineRow row;
    // 1.25 lies exactly between two one-decimal values, and the expected text has it rounded up to
    // 1.3.
    row.playTime = 1.25;
    row.gold = 240;
    row.purchase = "table \"2\", by the door";
    timeline.Add(row);
    std::ostringstream out;
    timeline.WriteCsv(out);
    // The comma forces quotes around the field, and each quote inside it is doubled. The columns
    // not set above show the defaults of the row, such as world 1.
    EXPECT_EQ(out.str(),
              "play_s,game_s,world,gold,diamonds,income_per_s,second_income,offline,affordable,purchase\n"
              "1.3,0.0,1,240.0,0,0.00,0.00,0,0,\"table \"\"2\"\", by the door\"\n");
}

}  // namespace
}  // namespace fry
