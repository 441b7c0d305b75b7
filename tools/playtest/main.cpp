// fryline_playtest: plays the real game headless as a sensible player and writes its timeline as CSV.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "PlaytestBot.h"

namespace {
int Usage() {
    std::cerr
        << "usage: fryline_playtest [--rules greedy|noads] [--minutes M] [--session M --break M]\n"
           "                        [--seed N] [--csv FILE] [--check income|restaurant|all]\n"
           "  --check income: exit 1 when the income stopped for more than a minute after the first sale\n"
           "  --check restaurant: exit 1 when the restaurant never opened\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    fry::PlaytestOptions options;
    std::string csv;
    std::string check;  // empty: none
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
            check = argv[++i];
            if (check != "income" && check != "restaurant" && check != "all") return Usage();
        } else {
            return Usage();
        }
    }
    if (!(options.minutes > 0.0) || options.sessionMinutes < 0.0 || options.breakMinutes < 0.0)
        return Usage();

    fry::PlaytestBot bot(options);
    bot.Play();
    if (!csv.empty()) {
        std::ofstream out(csv);
        bot.timeline().WriteCsv(out);
        if (!out) {
            std::cerr << "fryline_playtest: cannot write " << csv << "\n";
            return 1;
        }
    } else {
        bot.timeline().WriteCsv(std::cout);
    }
    if (check.empty()) return 0;
    const double stop = bot.timeline().LongestStop();
    const double restaurant = bot.timeline().FirstPurchase(fry::PlaytestBot::kRestaurantLock);
    std::cerr << "fryline_playtest: the longest wait between two payments " << stop << " s; the restaurant "
              << (restaurant >= 0.0 ? "opened at " + std::to_string(restaurant) + " s" : "never opened")
              << "\n";
    bool ok = true;
    if ((check == "income" || check == "all") && stop > 60.0) ok = false;
    if ((check == "restaurant" || check == "all") && restaurant < 0.0) ok = false;
    return ok ? 0 : 1;
}
