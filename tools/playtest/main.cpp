// fryline_playtest: plays the real game headless as a sensible player and writes its timeline as CSV.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "PlaytestBot.h"

namespace {
int Usage() {
    std::cerr << "usage: fryline_playtest [--rules greedy|noads] [--minutes M] [--session M --break M]\n"
                 "                        [--seed N] [--csv FILE] [--check]\n"
                 "  --check: exit 1 when the income stopped for more than a minute after the first sale\n"
                 "           or the restaurant never opened\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    fry::PlaytestOptions options;
    std::string csv;
    bool check = false;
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
        } else if (arg == "--check") {
            check = true;
        } else {
            return Usage();
        }
    }
    if (!(options.minutes > 0.0) || options.sessionMinutes < 0.0 || options.breakMinutes < 0.0) return Usage();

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
    if (!check) return 0;
    const double stop = bot.timeline().LongestStop();
    const double restaurant = bot.timeline().FirstPurchase("Restaurant");
    std::cerr << "fryline_playtest: longest stop " << stop << " s, restaurant at " << restaurant << " s\n";
    return stop <= 60.0 && restaurant >= 0.0 ? 0 : 1;
}
