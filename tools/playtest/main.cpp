// fryline_playtest: plays the real game headless as a sensible player and writes its timeline as CSV.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "PlaytestBot.h"

namespace {
// Plays one bot run from the command line options, writes its timeline as CSV, then turns the
// requested checks into an exit code. The code is 2 for bad arguments, 1 when the file cannot be
// written or a check fails, and 0 otherwise. The CSV goes to standard output unless a file is
// named, while messages go to standard error, so the two can be piped apart. The checks read the
// finished timeline and therefore come after Play.
int Usage() {
    std::cerr
        << "usage: fryline_playtest [--rules greedy|noads] [--minutes M] [--session M --break M]\n"
           "                        [--seed N] [--csv FILE] [--check CHECK[,CHECK...]]\n"
           "  --check income: exit 1 when the income stopped for more than a minute after the first sale\n"
           "  --check restaurant: exit 1 when the restaurant never opened\n"
           "  --check world: exit 1 when the player never travelled to world 2\n"
           "  --check sessions: exit 1 when a session earned nothing or a return from a break collected\n"
           "                    no offline earnings\n"
           "  --check all: income and restaurant\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    fry::PlaytestOptions options;
    std::string csv;
    std::set<std::string> checks;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option in last place has no value, so it matches no branch below and ends in the
        // usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--rules" && hasValue) {
            options.rules = argv[++i];
            if (options.rules != "greedy" && options.rules != "noads") return Usage();
        } else if (arg == "--minutes" && hasValue) {
            options.minutes = std::atof(argv[++i]);
        } else if (arg == "--session" && hasValue) {
            options.sessionMinutes = std::atof(argv[++i]);
        } else if (arg == "--break" && hasValue) {
            options.breakMinutes = std::atof(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::atoi(argv[++i]);
        } else if (arg == "--csv" && hasValue) {
            csv = argv[++i];
        } else if (arg == "--check" && hasValue) {
            std::stringstream list(argv[++i]);
            // Splits the list at commas, and the set absorbs repeats: "all,income" leaves just
            // income and restaurant. An unknown name is refused before any play starts.
            for (std::string item; std::getline(list, item, ',');) {
                if (item == "all") {
                    checks.insert({"income", "restaurant"});
                } else if (item == "income" || item == "restaurant" || item == "world" ||
                           item == "sessions") {
                    checks.insert(item);
                } else {
                    return Usage();
                }
            }
        } else {
            return Usage();
        }
    }
    // The negated comparison also catches NaN. Since atof gives 0 for text that is not a number,
    // "--minutes abc" stops here as well.
    if (!(options.minutes > 0.0) || options.sessionMinutes < 0.0 || options.breakMinutes < 0.0)
        return Usage();

    fry::PlaytestBot bot(options);
    bot.Play();
    if (!csv.empty()) {
        std::ofstream out(csv);
        bot.timeline().WriteCsv(out);
        // A file that failed to open keeps its stream in the failed state through the writes, so
        // one test afterwards covers that case too.
        if (!out) {
            std::cerr << "fryline_playtest: cannot write " << csv << "\n";
            return 1;
        }
    } else {
        bot.timeline().WriteCsv(std::cout);
    }
    // Without checks the summary below is not printed either.
    if (checks.empty()) return 0;
    const double stop = bot.timeline().LongestStop();
    // Both lookups give a negative time when the event never happened; the message and the checks
    // below rely on that sign.
    const double restaurant = bot.timeline().FirstPurchase(fry::PlaytestBot::kRestaurantLock);
    const double world = bot.timeline().FirstPurchase(fry::PlaytestBot::kTravelToWorld2);
    std::cerr << "fryline_playtest: the longest wait between two payments " << stop << " s; the restaurant "
              << (restaurant >= 0.0 ? "opened at " + std::to_string(restaurant) + " s" : "never opened")
              << "; world 2 "
              << (world >= 0.0 ? "reached at " + std::to_string(world) + " s" : "never reached") << "\n";
    bool ok = true;
    // A wait of exactly 60 s still passes. The checks do not stop at the first failure, so the
    // idle sessions are listed even when an earlier check has failed.
    if (checks.count("income") && stop > 60.0) ok = false;
    if (checks.count("restaurant") && restaurant < 0.0) ok = false;
    if (checks.count("world") && world < 0.0) ok = false;
    if (checks.count("sessions")) {
        const auto idle = bot.timeline().SessionsWithoutEarnings();
        for (double start : idle)
            std::cerr << "fryline_playtest: the session from " << start << " s of play earned nothing\n";
        if (!idle.empty()) ok = false;
    }
    return ok ? 0 : 1;
}
