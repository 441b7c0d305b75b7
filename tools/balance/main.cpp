// fryline_balance: plays every world of the shipped tables greedily through the economy model, prints
// Markdown.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "BalanceReport.h"
#include "FloorSheet.h"
#include "GreedyPlayer.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/missions/MissionMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/refdata/RefDataMgr.h"
#include "framework/refdata/RefWorld.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace {

// Reads the options, starts the engine and the economy managers, plays the worlds of the table
// with one GreedyPlayer and prints the report. The log sink must be set before the engine starts
// so that messages from loading the tables are counted. The floor sheet comes last because it
// changes levels that the play depends on. The exit code sums up both the play and the log.
void Usage() {
    std::cout
        << "usage: fryline_balance [--assets DIR] [--hours H] [--summary]\n"
           "  --assets DIR  the asset folder whose refdata/ tables are played (default: the repository's)\n"
           "  --hours H     give a world up after H hours of play (default 1000)\n"
           "  --summary     milestones only, without the purchase-by-purchase tables\n"
           "Exits with 1 when a world cannot be played to its end or anything logged a warning or error.\n";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace fry;
    std::string assets = FRYLINE_ASSETS_DIR;
    double hours = 1000.0;
    bool withPath = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--hours" && i + 1 < argc) {
            hours = std::atof(argv[++i]);
        } else if (arg == "--summary") {
            withPath = false;
        } else {
            Usage();
            // 2 tells a wrong command line apart from 1, a failed run; an option without its value
            // also ends here.
            return arg == "--help" ? 0 : 2;
        }
    }

    // Information lines (table loads) stay quiet; warnings and errors are counted, shown and make the run
    // fail.
    BalanceReport::TableCheck check;
    // The sink holds a reference to check, which is declared before the engine and so is still
    // there when the engine is destroyed.
    Log::SetSink([&check](LogLevel level, const std::string& text) {
        if (level == LogLevel::Info) return;
        (level == LogLevel::Error ? check.errors : check.warnings) += 1;
        check.lines.push_back(std::string(Log::Prefix(level)) + text);
        std::cerr << Log::Prefix(level) << text << "\n";
    });

    EngineConfig config;
    // SQLite's name for a database held in memory, so no earlier progress counts and no save file
    // stays behind.
    config.savePath = ":memory:";
    config.assetRoot = assets;
    Engine engine(config);
    RefDataMgr::Instance().InitBasic();
    // The economy's part of the start-up order.
    WorldMgr::Instance().Init();
    CurrencyMgr::Instance().Init();
    MissionMgr::Instance().Init();

    GreedyPlayer player(hours * 3600.0);
    std::vector<WorldRun> runs;
    bool allPlayed = true;
    for (const auto& world : RefWorld::cacheMap) {
        const int id = world.first;
        WorldInfo* info = WorldMgr::Instance().GetWorldInfo(id);
        if (!info) continue;
        if (id != WorldMgr::Instance().CurWorldID()) {
            // A later world has to be unlocked during an earlier run; one still locked here is
            // skipped and fails the whole program.
            if (info->State() != UnlockState::Unlock) {
                std::cerr << "world " << id << " was never unlocked\n";
                allPlayed = false;
                continue;
            }
            player.Travel(id);
        }
        // Only the first world played gets the guide: runs is still empty for it.
        runs.push_back(player.PlayCurrentWorld(runs.empty()));
        allPlayed = allPlayed && runs.back().stuck.empty();
    }

    // After the play: the sheet levels floor records through their save keys.
    std::vector<FloorSheet::Row> sheet{FloorSheet::StartMachine()};
    for (const FloorSheet::Row& row : FloorSheet::Build())
        sheet.push_back(row);

    std::cout << BalanceReport::Markdown(sheet, runs, check, withPath);
    return allPlayed && check.errors == 0 && check.warnings == 0 ? 0 : 1;
}
