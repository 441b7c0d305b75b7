// A player who plays the economy model greedily: always the cheapest gold purchase, claims at once, no ads.
#pragma once

#include <string>
#include <vector>

#include "framework/refdata/RefEnums.h"

namespace fry {

class FactoryInfo;
class MissionInfo;
class WorldInfo;

// One thing that happened on the path, with the world's state right after it.
struct PathRow {
    double time = 0.0;  // seconds since the world was entered
    std::string event;
    double price = 0.0;  // what it cost or paid, in `currency`
    CurrencyType currency = CurrencyType::Gold;
    bool isReward = false;
    double goldAfter = 0.0;
    double income = 0.0;      // the world's own income estimate, gold per second
    double pieceValue = 0.0;  // the gain of one piece that passes the whole line
};

struct Milestone {
    std::string name;
    double time = 0.0;       // seconds since the world was entered
    double totalTime = 0.0;  // seconds since the game began
    double income = 0.0;
    double pieceValue = 0.0;
};

struct WorldRun {
    int worldId = 0;
    std::string worldName;
    std::vector<PathRow> rows;
    std::vector<Milestone> milestones;
    int missionsClaimed = 0;
    int missionCount = 0;
    double diamondsLeft = 0.0;
    double endTime = 0.0;
    // Empty when the world was played to its end; otherwise why the player could go no further.
    std::string stuck;
};

// Plays the current world of the model that the managers hold (WorldMgr, CurrencyMgr and MissionMgr
// initialised). Time passes in jumps from one event to the next: gold comes in at WorldMgr's income estimate,
// pieces are sold at that estimate divided by a piece's value, and every unlocked machine processes one piece
// per creation interval, reported to the missions as the production line reports it.
class GreedyPlayer {
public:
    // Each world is given up after this many seconds of play.
    explicit GreedyPlayer(double worldTimeLimit);

    // Plays the current world until every gold purchase is at its top and every mission place is exhausted.
    // With followGuide the first-run guide is played first: the free start machine, then the first floor.
    WorldRun PlayCurrentWorld(bool followGuide);
    // The map's travel: ChangeWorld as the loading curtain sends it.
    void Travel(int worldId);

    double TotalTime() const { return m_totalTime; }

private:
    struct Offer {
        double price = 0.0;
        std::string what;
        int kind = 0;  // 0 start machine, 1 floor unlock, 2 floor upgrade
        int floor = -1;
    };

    WorldInfo& World() const;
    FactoryInfo& Factory() const;
    bool CheapestOffer(Offer& offer) const;
    bool CanAfford(const Offer& offer) const;
    void Buy(const Offer& offer);
    bool ClaimFinished();
    bool BuyDiamondNeeds();
    bool BuyTruckTowards(int truckIndex);
    bool UnlockReachedWorlds();
    // Seconds until the first shown Sell or Process mission reaches its target; a huge value for none.
    double TimeToNextCountedMission() const;
    void Advance(double seconds);
    bool ChainsDone() const;
    std::string WhyStuck() const;

    void Record(const std::string& event, double price, CurrencyType currency, bool isReward);
    void Mark(const std::string& name);
    void CheckFloorMilestones();
    double PiecesSoldPerSecond() const;
    double PiecesMadePerSecond() const;

    double m_worldTimeLimit;
    double m_totalTime = 0.0;
    double m_worldTime = 0.0;
    double m_sellCarry = 0.0;
    double m_processCarry = 0.0;
    int m_floorsSeen = 0;
    bool m_restaurantSeen = false;
    WorldRun* m_run = nullptr;
};

}  // namespace fry
