// The playtest bot's play: offers first, then missions, the flying reward, purchases, and panning to find
// more; sessions and breaks as asked.
#include "PlaytestBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ScreenReader.h"
#include "app/automation/InProcessGame.h"
#include "app/automation/ScriptRunner.h"
#include "economy/currency/CurrencyMgr.h"
#include "economy/worlds/WorldMgr.h"
#include "framework/tools/NumberFormat.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace fry {

namespace {
constexpr double kThinkEvery = 1.0;   // seconds between two looks at the screen
constexpr double kRecordEvery = 5.0;  // seconds between two timeline rows
// An unlock seen while panning is saved up for, levels left alone, when the income brings it this soon.
constexpr double kSaveUpSeconds = 45.0;
// Without anything affordable in view, the player looks elsewhere this often.
constexpr double kPanEvery = 3.0;
constexpr double kTipsEvery = 60.0;
// The map is looked at this often; while the next world is this many seconds of income away, the player
// saves for it and buys nothing else.
constexpr double kMapEvery = 60.0;
constexpr double kSaveUpWorldSeconds = 300.0;
// The longest the bot waits for the offline window's advertisement to pay.
constexpr double kOfflinePayWait = 1.0;
// A tap on the reviewer's button opens the diamond offer; if it did not, the next try waits this long.
constexpr double kReviewerEvery = 10.0;

constexpr const char* kBattle = "UIRoot/NormalPanel/Win_BattleWindow/Root/";
constexpr const char* kFly = "UIRoot/ModalPanel/Win_FlyRewardWindow/Root/BG/";
constexpr const char* kOffline = "UIRoot/ModalPanel/Win_OfflineWindow/Root/BG/";
constexpr const char* kDiamond = "UIRoot/ModalPanel/Win_ExtraDiamondWindow/Root/BG/";
constexpr const char* kMap = "UIRoot/ModalPanel/Win_MapWindow/Root/frame/";

double Gold() {
    return CurrencyMgr::Instance().Gold();
}

Vec3 CameraPosition(Engine& engine) {
    const Camera* cam = Camera::Main(engine.GetScene());
    return cam ? cam->gameObject().transform().Position() : Vec3(0.f);
}
}  // namespace

PlaytestBot::PlaytestBot(const PlaytestOptions& options) : m_options(options) {
    InProcessGameOptions game;
    game.seed = options.seed;
    game.dev = false;  // no cheats: the bot plays with taps and drags
    game.ads = AdProvider::Instant;
    m_game = std::make_unique<InProcessGame>(game);
}

PlaytestBot::~PlaytestBot() = default;

void PlaytestBot::Play() {
    Advance(1.0);
    m_goldAtRecord = Gold();
    Record("");
    const double length = m_options.minutes * 60.0;
    const double session = m_options.sessionMinutes * 60.0;
    double sessionStart = 0.0;
    double nextRecord = kRecordEvery;
    double idleSince = 0.0;
    while (m_playTime < length) {
        if (session > 0.0 && m_playTime - sessionStart >= session) {
            TakeBreak();
            sessionStart = m_playTime;
        }
        const bool acted = HandleOffers() || TapReviewer() || VisitMap();
        if (!acted) {
            ClaimMissions();
            if (BuyWhatItCan()) {
                idleSince = m_playTime;
            } else if (m_playTime - idleSince >= kPanEvery) {
                Pan();
                idleSince = m_playTime;
            }
        }
        Advance(kThinkEvery);
        if (m_playTime >= nextRecord) {
            Record("");
            nextRecord += kRecordEvery;
        }
    }
    if (m_playTime > m_lastRecord) Record("");
}

bool PlaytestBot::HandleOffers() {
    Engine& engine = m_game->engine();
    const bool ads = m_options.watchAds();
    if (ScreenReader::OnScreen(engine, std::string(kOffline) + "btnClose")) {
        const double before = Gold();
        Tap(std::string(kOffline) +
            (ads && ScreenReader::OnScreen(engine, std::string(kOffline) + "btnAD") ? "btnAD" : "btnClose"));
        // An advertisement pays a moment after it is shown, and the window closes when it has paid.
        const double frame = static_cast<double>(HeadlessHost::kDefaultStep);
        for (double waited = 0.0;
             waited < kOfflinePayWait && ScreenReader::OnScreen(engine, std::string(kOffline) + "btnClose");
             waited += frame)
            Advance(frame);
        // What the pause earned is no income of this session: the next row shows it on its own.
        const double collected = std::max(0.0, Gold() - before);
        m_goldAtRecord += collected;
        m_offlineSinceRecord += collected;
        return true;
    }
    if (ScreenReader::OnScreen(engine, std::string(kFly) + "btnClose")) {
        std::string pick = "btnClose";
        if (ads)
            for (const char* button : {"Fr/btnCollect", "Sb/btnBoost", "Ac/btnAutoCollect"})
                if (ScreenReader::OnScreen(engine, std::string(kFly) + button)) {
                    pick = button;
                    break;
                }
        Tap(std::string(kFly) + pick);
        return true;
    }
    if (ScreenReader::OnScreen(engine, std::string(kDiamond) + "btnCollect")) {
        const bool ad = ads && ScreenReader::OnScreen(engine, std::string(kDiamond) + "btnAD");
        Tap(std::string(kDiamond) + (ad ? "btnAD" : "btnCollect"));
        return true;
    }
    // The flying reward and the reviewer's tip open the offers above; the double income is an advertisement.
    if (ScreenReader::OnScreen(engine, std::string(kBattle) + "FlyReward/Button")) {
        Tap(std::string(kBattle) + "FlyReward/Button");
        return true;
    }
    // The reviewer's button shows the way to the reviewer; a player looks now and then, not every second.
    if (m_playTime - m_lastTips >= kTipsEvery &&
        ScreenReader::OnScreen(engine, std::string(kBattle) + "Top/Right/Tips")) {
        m_lastTips = m_playTime;
        Tap(std::string(kBattle) + "Top/Right/Tips");
        return true;
    }
    return false;
}

bool PlaytestBot::TapReviewer() {
    // The reviewer waits with a diamond button over the head; a player taps it when it is in view (the tip
    // button above brings the camera to the reviewer).
    if (m_playTime - m_lastReviewer < kReviewerEvery) return false;
    const auto button = ScreenReader::FindOnScreen(m_game->engine(), "btnDiamond");
    if (!button) return false;
    m_lastReviewer = m_playTime;
    Log::Info("playtest: tapped the reviewer's diamond button");
    Tap(*button);
    return true;
}

bool PlaytestBot::VisitMap() {
    Engine& engine = m_game->engine();
    const std::string mapButton = std::string(kBattle) + "Top/Right/Map";
    if (m_playTime - m_lastMap < kMapEvery || !ScreenReader::OnScreen(engine, mapButton)) return false;
    m_lastMap = m_playTime;
    Tap(mapButton);
    Advance(0.5);  // the map pops in
    const std::string entry =
        std::string(kMap) + "WorldRoot/World" + std::to_string(WorldMgr::Instance().CurWorldID() + 1) + "/";
    bool travelled = false;
    if (ScreenReader::OnScreen(engine, entry + "btn")) {
        const auto price = ScreenReader::Label(engine, entry + "btn/Text");
        m_nextWorldPrice = price ? ScreenReader::ParseAmount(*price).value_or(kNoUnlock) : kNoUnlock;
        if (Gold() >= m_nextWorldPrice) {
            Tap(entry + "btn");
            if (ScreenReader::OnScreen(engine, entry + "location"))
                Record("world " + std::to_string(WorldMgr::Instance().CurWorldID() + 1) + " bought at " +
                       NumberFormat::Fixed(Gold(), 0));
        }
    }
    if (ScreenReader::OnScreen(engine, entry + "location")) {
        const int from = WorldMgr::Instance().CurWorldID();
        Record("");  // the last row of this world's income
        Tap(entry + "location");
        Advance(2.0);  // the curtain comes down, the world changes under it and the curtain lifts
        travelled = WorldMgr::Instance().CurWorldID() != from;
        if (travelled) ArriveInWorld();
    }
    if (!travelled && ScreenReader::OnScreen(engine, std::string(kMap) + "close")) {
        Tap(std::string(kMap) + "close");
        Advance(0.5);
    }
    return true;
}

void PlaytestBot::ArriveInWorld() {
    // A new place: its own balance, its own things to find; what was seen in the last world is forgotten.
    m_nextUnlock = kNoUnlock;
    m_nextDiamondUnlock = kNoUnlock;
    m_nextWorldPrice = kNoUnlock;
    m_sweep = Sweep::Down;
    m_sweepMoved = false;
    m_sideFlipped = false;
    m_spentSinceRecord = 0.0;
    m_goldAtRecord = Gold();
    m_lastRecord = m_playTime;
    Record("travel to world " + std::to_string(WorldMgr::Instance().CurWorldID()));
    Log::Info("playtest: travelled to world " + std::to_string(WorldMgr::Instance().CurWorldID()) + " at " +
              NumberFormat::Fixed(m_playTime, 0) + " s of play");
}

void PlaytestBot::ClaimMissions() {
    Engine& engine = m_game->engine();
    for (int k = 1; k <= 3; ++k) {
        const std::string item = std::string(kBattle) + "Mission/PlaceRoot/MissionItem_" + std::to_string(k);
        if (!ScreenReader::OnScreen(engine, item + "/Yes")) continue;
        const double before = Gold();
        Tap(item);
        if (Gold() != before) Log::Info("playtest: claimed a mission");
    }
}

bool PlaytestBot::BuyWhatItCan() {
    Engine& engine = m_game->engine();
    const auto shown = ScreenReader::ShownGold(engine);
    const double diamonds = ScreenReader::ShownDiamonds(engine).value_or(0.0);
    if (!shown) return false;
    std::vector<Offer> offers = ScreenReader::VisibleOffers(engine);
    std::sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) {
        if (a.kind != b.kind) return a.kind == Offer::Kind::Unlock;
        return a.cost < b.cost;
    });
    // Unlocks in view were seen: remember the cheapest to save up for it.
    for (const Offer& offer : offers) {
        if (offer.kind != Offer::Kind::Unlock) continue;
        double& next = offer.diamonds ? m_nextDiamondUnlock : m_nextUnlock;
        next = std::min(next, offer.cost);
    }
    for (const Offer& offer : offers)
        if (offer.cost <= (offer.diamonds ? diamonds : *shown)) m_sawAffordable = true;
    const double income = m_lastIncome;
    // The next world is bought with gold held, not spent: close to it, the player stops spending gold.
    const bool savingForWorld =
        m_nextWorldPrice < kNoUnlock && m_nextWorldPrice - *shown <= income * kSaveUpWorldSeconds;
    for (const Offer& offer : offers) {
        if (offer.cost > (offer.diamonds ? diamonds : *shown)) continue;
        if (savingForWorld && !offer.diamonds) continue;
        // A level is left alone while the next unlock is only moments of income away.
        if (offer.kind == Offer::Kind::Level && !offer.diamonds && m_nextUnlock > *shown &&
            m_nextUnlock - *shown <= income * kSaveUpSeconds)
            return false;
        // Diamonds come slowly (missions, the reviewer): a truck seen for sale comes before levels.
        if (offer.kind == Offer::Kind::Level && offer.diamonds && m_nextDiamondUnlock < kNoUnlock &&
            diamonds - offer.cost < m_nextDiamondUnlock)
            continue;
        const double before = offer.diamonds ? CurrencyMgr::Instance().Diamond() : Gold();
        TapAt(offer.screen.x, offer.screen.y);
        const double spent = before - (offer.diamonds ? CurrencyMgr::Instance().Diamond() : Gold());
        if (spent <= 0.0) continue;  // the tap bought nothing (covered, or the price moved)
        if (!offer.diamonds) m_spentSinceRecord += spent;
        if (offer.kind == Offer::Kind::Unlock)
            (offer.diamonds ? m_nextDiamondUnlock : m_nextUnlock) = kNoUnlock;
        Record(offer.label + " " + NumberFormat::Fixed(spent, 0) + (offer.diamonds ? " diamonds" : ""));
        return true;
    }
    return false;
}

void PlaytestBot::Pan() {
    // A sweep: down the factory's lane, sideways along the bottom (to the restaurant once it is open) and
    // back, then up again. A direction ends where the camera stops moving.
    Engine& engine = m_game->engine();
    const float width = static_cast<float>(engine.ScreenWidth());
    const float height = static_cast<float>(engine.ScreenHeight());
    const bool vertical = m_sweep == Sweep::Down || m_sweep == Sweep::Up;
    const int sign = m_sweep == Sweep::Down  ? 1
                     : m_sweep == Sweep::Up  ? -1
                     : m_sweep == Sweep::Out ? m_side
                                             : -m_side;
    const float x0 = width * (vertical ? 0.5f : 0.5f + 0.2f * static_cast<float>(sign));
    const float x1 = width * (vertical ? 0.5f : 0.5f - 0.2f * static_cast<float>(sign));
    const float y0 = height * (vertical ? 0.5f + 0.15f * static_cast<float>(sign) : 0.5f);
    const float y1 = height * (vertical ? 0.5f - 0.15f * static_cast<float>(sign) : 0.5f);
    const Vec3 before = CameraPosition(engine);
    std::string error;
    char line[96];
    std::snprintf(line, sizeof line, "drag %.0f %.0f %.0f %.0f 0.4", x0, y0, x1, y1);
    if (!m_game->Do(line, error)) Log::Warning("playtest: " + error);
    Advance(1.0);  // the camera eases to where the drag left it
    const Vec3 after = CameraPosition(engine);
    if (std::fabs(after.x - before.x) + std::fabs(after.z - before.z) >= 0.05f) {
        m_sweepMoved = true;
        return;
    }
    // Sideways, the first try may have been the wrong way: the other way is tried before giving up.
    if (m_sweep == Sweep::Out && !m_sweepMoved && !m_sideFlipped) {
        m_side = -m_side;
        m_sideFlipped = true;
        return;
    }
    switch (m_sweep) {
        case Sweep::Down:
            m_sweep = Sweep::Out;
            break;
        case Sweep::Out:
            m_sweep = m_sweepMoved ? Sweep::Back : Sweep::Up;
            break;
        case Sweep::Back:
            m_sweep = Sweep::Up;
            break;
        case Sweep::Up:
            m_sweep = Sweep::Down;
            m_nextUnlock = kNoUnlock;  // a fresh sweep: what was seen may have been bought
            break;
    }
    m_sweepMoved = false;
    m_sideFlipped = false;
}

void PlaytestBot::TakeBreak() {
    const double seconds = m_options.breakMinutes * 60.0;
    std::string error;
    for (const std::string& line : {std::string("focus lost"), "clock +" + NumberFormat::Fixed(seconds, 0),
                                    std::string("focus gained")})
        if (!m_game->Do(line, error)) Log::Warning("playtest: " + error);
    m_gameTime += seconds;
    Advance(1.0);
    m_goldAtRecord = Gold();
    Record(kBreakRow + NumberFormat::Fixed(seconds, 0) + " s");
}

void PlaytestBot::Tap(const std::string& path) {
    const auto point = ScreenReader::TapPoint(m_game->engine(), path);
    if (point) TapAt(point->x, point->y);
}

void PlaytestBot::TapAt(float x, float y) {
    Input& input = m_game->engine().GetInput();
    input.QueueDown(Vec2(x, y));
    m_game->runner().AdvanceFrames(1);
    input.QueueUp(Vec2(x, y));
    m_game->runner().AdvanceFrames(1);
    const double seconds = 2.0 * static_cast<double>(HeadlessHost::kDefaultStep);
    m_playTime += seconds;
    m_gameTime += seconds;
}

void PlaytestBot::Advance(double seconds) {
    m_game->Seconds(seconds);
    m_playTime += seconds;
    m_gameTime += seconds;
}

void PlaytestBot::Record(const std::string& purchase) {
    TimelineRow row;
    row.playTime = m_playTime;
    row.gameTime = m_gameTime;
    row.world = WorldMgr::Instance().CurWorldID();
    row.gold = Gold();
    row.diamonds = CurrencyMgr::Instance().Diamond();
    row.secondIncome = WorldMgr::Instance().SecondIncome();
    row.purchase = purchase;
    row.affordable = m_sawAffordable || !purchase.empty();
    if (purchase.empty()) {
        m_sawAffordable = false;
        row.offline = m_offlineSinceRecord;
        m_offlineSinceRecord = 0.0;
        const double dt = m_playTime - m_lastRecord;
        if (dt > 0.0) row.income = std::max(0.0, (row.gold - m_goldAtRecord + m_spentSinceRecord) / dt);
        m_lastIncome = row.income;
        m_lastRecord = m_playTime;
        m_goldAtRecord = row.gold;
        m_spentSinceRecord = 0.0;
    }
    m_timeline.Add(std::move(row));
}

}  // namespace fry
