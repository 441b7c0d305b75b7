// A bot that plays the real game as a sensible player would, by what it sees on screen, and keeps a
// timeline of its progress.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Timeline.h"

namespace fry {

class InProcessGame;

struct PlaytestOptions {
    // "greedy": watches every advertisement offered; "noads": never does.
    std::string rules = "greedy";
    double minutes = 20.0;  // of play, pauses not counted
    // Sessions of this many minutes with breaks of breakMinutes between them (the game sent to the
    // background, the clock moved on); 0: one long session.
    double sessionMinutes = 0.0;
    double breakMinutes = 30.0;
    int seed = 7;
    bool watchAds() const { return rules != "noads"; }
};

class PlaytestBot {
public:
    // The timeline names a purchase by its button's path: the restaurant's first lock opens it, the
    // next ones its tables.
    static constexpr const char* kRestaurantLock = "restaurant/Upgrade_UI/Root/btnUnlock";
    // The timeline's row for the trip to the second world.
    static constexpr const char* kTravelToWorld2 = "travel to world 2";

    explicit PlaytestBot(const PlaytestOptions& options);
    ~PlaytestBot();
    PlaytestBot(const PlaytestBot&) = delete;
    PlaytestBot& operator=(const PlaytestBot&) = delete;

    // Plays the whole length; the timeline fills as it goes.
    void Play();
    const Timeline& timeline() const { return m_timeline; }

private:
    bool HandleOffers();
    bool TapReviewer();
    // Opens the map now and then: buys the next world once the gold reaches its price, travels there once
    // it is bought. True when it travelled.
    bool VisitMap();
    void ArriveInWorld();
    void ClaimMissions();
    bool BuyWhatItCan();
    void Pan();
    void TakeBreak();
    void Tap(const std::string& path);
    void TapAt(float x, float y);
    void Advance(double seconds);
    void Record(const std::string& purchase);

    PlaytestOptions m_options;
    std::unique_ptr<InProcessGame> m_game;
    Timeline m_timeline;
    double m_playTime = 0.0;  // seconds played, breaks not counted
    double m_gameTime = 0.0;  // seconds of game time, breaks counted
    double m_spentSinceRecord = 0.0;
    double m_lastRecord = 0.0;
    double m_goldAtRecord = 0.0;
    static constexpr double kNoUnlock = 1e300;
    double m_nextUnlock = kNoUnlock;         // the cheapest unlock for gold seen and not yet bought
    double m_nextDiamondUnlock = kNoUnlock;  // the same for diamonds (a truck)
    double m_lastIncome = 0.0;               // the measured income of the last row
    double m_nextWorldPrice = kNoUnlock;     // the next world's price, as the map last showed it
    double m_offlineSinceRecord = 0.0;       // offline earnings collected since the last row
    bool m_sawAffordable = false;            // something in view could be paid for since the last row
    double m_lastMap = 0.0;
    double m_lastReviewer = -1e9;
    enum class Sweep { Down, Out, Back, Up };
    Sweep m_sweep = Sweep::Down;
    bool m_sweepMoved = false;   // the camera moved since this direction began
    bool m_sideFlipped = false;  // sideways, the other way has been tried
    double m_lastTips = -1e9;
    int m_side = 1;  // the sideways drag that goes out to the restaurant
};

}  // namespace fry
