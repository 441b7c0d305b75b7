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
        TimelineRow row;
        row.playTime = time;
        row.gameTime = time;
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

TEST(PlaytestTimeline, FirstPurchaseOfAKind) {
    Timeline timeline = Make({{0, 0}, {2.5, -1}, {9, -1}});
    EXPECT_DOUBLE_EQ(timeline.FirstPurchase("Factory/Lock_UI"), 2.5);
    EXPECT_LT(timeline.FirstPurchase("restaurant/"), 0.0);
}

TEST(PlaytestTimeline, CsvQuotesAPurchaseWithAComma) {
    Timeline timeline;
    TimelineRow row;
    row.playTime = 1.25;
    row.gold = 240;
    row.purchase = "table \"2\", by the door";
    timeline.Add(row);
    std::ostringstream out;
    timeline.WriteCsv(out);
    EXPECT_EQ(out.str(),
              "play_s,game_s,world,gold,diamonds,income_per_s,second_income,offline,purchase\n"
              "1.3,0.0,1,240.0,0,0.00,0.00,0,\"table \"\"2\"\", by the door\"\n");
}

}  // namespace
}  // namespace fry
