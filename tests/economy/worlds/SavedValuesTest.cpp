// Tests of bad saved values: each is logged with its key and value and read as the nearest sound value.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "EconomyTest.h"
#include "economy/EconomyMessages.h"
#include "economy/factory/FactoryInfo.h"
#include "economy/factory/FloorInfo.h"
#include "economy/worlds/WorldInfo.h"
#include "platform/core/LogCapture.h"

namespace fry {
namespace {

// Writes faulty saves by hand, starts the economy over them and checks the values the game then
// works with. The two table-driven tests repeat one order for each case: wipe the save, write the
// case, open the log capture, then Restart. That order matters because Restart makes the managers
// take in the save and log what they correct. The last test compares two ways of reaching the same
// world and needs no log.
class SavedValuesTest : public EconomyTest {};

// The key, what the save holds, the message that must be logged and the value the game then plays with.
TEST_F(SavedValuesTest, BadValuesAreLoggedWithKeyAndValueAndReadAsTheNearestSoundOne) {
    using Write = std::function<void(PrefStore&)>;
    using Read = std::function<double()>;
    // The readers find their object when they are called, not when they are made. Restart replaces
    // the managers for each case, so a reference kept from before would be to a destroyed object.
    const Read startLevel = [] { return Factory(1).StartLevel(); };
    const Read startGain = [] { return Factory(1).GetStartGain(); };
    const Read floorLevel = [] { return Factory(1).infoList[0]->Level(); };
    const Read gold = [] { return Currency().Gold(); };
    const Read diamond = [] { return Currency().Diamond(); };
    const Read world = [] { return WorldMgr::Instance().CurWorldID(); };
    // One double serves all readers, since the levels, world ids and balances used here convert to
    // it exactly and can be compared with EXPECT_EQ.
    struct Case {
        const char* name;
        Write write;
        Read read;
        double want;
        std::string logged;  // empty: nothing is logged
    };
    // Held to level 20, the gain is 20 + 2.5·22·19 = 1065.
    const int kMax = std::numeric_limits<int>::max();
    // Three rules show in these cases. A number out of range goes to the nearer end, which
    // includes Infinity. A number of the wrong type is converted and still logged. Text that is no
    // number falls back to a fixed value: 0 for the start level, but 240 for gold. NaN belongs to
    // the last group, because it compares neither below nor above a limit. The text 3x is refused
    // whole and not read as 3.
    const Case cases[] = {
        {"start level -1", [](PrefStore& p) { p.SetInt("World_1_START_LEVEL", -1); }, startLevel, 0,
         "LocalSave: World_1_START_LEVEL holds -1, outside 0 to 20; 0 is used"},
        {"start level 21", [](PrefStore& p) { p.SetInt("World_1_START_LEVEL", 21); }, startLevel, 20,
         "LocalSave: World_1_START_LEVEL holds 21, outside 0 to 20; 20 is used"},
        {"start level 2^31-1 (its gain would overflow)",
         [kMax](PrefStore& p) { p.SetInt("World_1_START_LEVEL", kMax); }, startGain, 20.0 + 2.5 * 22 * 19,
         "LocalSave: World_1_START_LEVEL holds 2147483647, outside 0 to 20; 20 is used"},
        {"start level stored as text", [](PrefStore& p) { p.SetString("World_1_START_LEVEL", "3"); },
         startLevel, 3, "LocalSave: World_1_START_LEVEL holds the text \"3\", not an integer; 3 is used"},
        {"start level stored as a float", [](PrefStore& p) { p.SetFloat("World_1_START_LEVEL", 4.f); },
         startLevel, 4, "LocalSave: World_1_START_LEVEL holds the float 4, not an integer; 4 is used"},
        {"start level text that is no number", [](PrefStore& p) { p.SetString("World_1_START_LEVEL", "3x"); },
         startLevel, 0,
         "LocalSave: World_1_START_LEVEL holds the text \"3x\", not a whole number; 0 is used"},
        {"start level 0 with a floor bought",
         [](PrefStore& p) {
             // The two keys contradict each other, although each is sound alone. The bought floor
             // wins, and the start machine is raised to level 1.
             p.SetInt("World_1_START_LEVEL", 0);
             p.SetString("Floor_1_1_UNLOCK_STATE", "Unlock");
         },
         startLevel, 1,
         "FactoryInfo: world 1 has a floor bought but its start machine saved as never unlocked; level 1 is "
         "used"},
        {"floor level -5", [](PrefStore& p) { p.SetInt("Floor_1_1_LEVEL", -5); }, floorLevel, 1,
         "LocalSave: Floor_1_1_LEVEL holds -5, outside 1 to 20; 1 is used"},
        {"floor level 999999", [](PrefStore& p) { p.SetInt("Floor_1_1_LEVEL", 999999); }, floorLevel, 20,
         "LocalSave: Floor_1_1_LEVEL holds 999999, outside 1 to 20; 20 is used"},
        {"negative gold", [](PrefStore& p) { p.SetString("World_1_Gold", "-5"); }, gold, 0,
         "LocalSave: World_1_Gold holds the text \"-5\", outside 0 to 1E+300; 0 is used"},
        {"gold 1e308", [](PrefStore& p) { p.SetString("World_1_Gold", "1E+308"); }, gold, 1e300,
         "LocalSave: World_1_Gold holds the text \"1E+308\", outside 0 to 1E+300; 1E+300 is used"},
        {"gold infinite", [](PrefStore& p) { p.SetString("World_1_Gold", "Infinity"); }, gold, 1e300,
         "outside 0 to 1E+300; 1E+300 is used"},
        {"gold stored as an integer", [](PrefStore& p) { p.SetInt("World_1_Gold", 123194); }, gold, 123194,
         "LocalSave: World_1_Gold holds 123194, not a balance text; 123194 is used"},
        {"gold that is no number", [](PrefStore& p) { p.SetString("World_1_Gold", "lots"); }, gold, 240,
         "CurrencyMgr: the saved balance \"lots\" under World_1_Gold is not a number; 240 is used"},
        {"gold NaN", [](PrefStore& p) { p.SetString("World_1_Gold", "NaN"); }, gold, 240,
         "CurrencyMgr: the saved balance \"NaN\" under World_1_Gold is not a number; 240 is used"},
        {"negative diamonds", [](PrefStore& p) { p.SetString("World_1_DIAMOND", "-3"); }, diamond, 0,
         "LocalSave: World_1_DIAMOND holds the text \"-3\", outside 0 to 1E+300; 0 is used"},
        {"world id stored as text", [](PrefStore& p) { p.SetString("CUR_WORLD_ID", "2"); }, world, 2,
         "LocalSave: CUR_WORLD_ID holds the text \"2\", not an integer; 2 is used"},
        {"world id 0", [](PrefStore& p) { p.SetInt("CUR_WORLD_ID", 0); }, world, 1,
         "LocalSave: CUR_WORLD_ID holds 0, outside 1 to 2147483647; 1 is used"},
        {"sound values are read without a word",
         [](PrefStore& p) {
             // Both values lie exactly on an end of their range, which is still inside it, so
             // neither may be reported.
             p.SetInt("World_1_START_LEVEL", 20);
             p.SetString("World_1_Gold", "0");
         },
         startLevel, 20, ""},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure inside this pass of the loop, as all cases share one
        // test.
        SCOPED_TRACE(c.name);
        // Restart keeps the save, so keys of the previous case would otherwise still be there.
        Prefs().DeleteAll();
        c.write(Prefs());
        // A new capture for each pass keeps one case's messages from satisfying the next.
        LogCapture cap;
        Restart();
        EXPECT_EQ(c.read(), c.want);
        if (c.logged.empty()) {
            // Only errors are counted, so other start-up messages do not fail the sound case.
            EXPECT_EQ(cap.Count(LogLevel::Error), 0);
        } else {
            // A part of the message is enough, because the infinite gold case gives only its end.
            EXPECT_TRUE(cap.ContainsSubstring(c.logged));
        }
    }
}

// Floors are bought in order; a save that says otherwise is put back in order, keeping what was bought.
TEST_F(SavedValuesTest, FloorsSavedOutOfOrderAreRepairedWithoutLosingABoughtFloor) {
    struct Case {
        const char* name;
        std::vector<const char*> saved;  // floors 1 to 4 of world 1; "" leaves the key absent
        std::vector<UnlockState> want;
    };
    using U = UnlockState;
    // The last bought floor decides: all floors before it become Unlock, the next one WaitUnlock
    // and the rest Lock. In the first case floor 3 is bought, so floor 2 is opened too and floor 4
    // goes on offer. With nothing bought, only floor 1 is on offer.
    const Case cases[] = {
        {"third open while the second is on offer",
         {"Unlock", "WaitUnlock", "Unlock", ""},
         {U::Unlock, U::Unlock, U::Unlock, U::WaitUnlock}},
        {"a bought floor with the next one still locked",
         {"Unlock", "Lock", "", ""},
         {U::Unlock, U::WaitUnlock, U::Lock, U::Lock}},
        {"two on offer at once",
         {"WaitUnlock", "Lock", "WaitUnlock", ""},
         {U::WaitUnlock, U::Lock, U::Lock, U::Lock}},
        {"in order: untouched",
         {"Unlock", "Unlock", "WaitUnlock", "Lock"},
         {U::Unlock, U::Unlock, U::WaitUnlock, U::Lock}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs().DeleteAll();
        // With the start machine never unlocked, a bought floor would also set off the repair of
        // the start level tested above.
        Prefs().SetInt("World_1_START_LEVEL", 1);
        // Keys number the floors from 1 and the list from 0, hence i + 1.
        for (size_t i = 0; i < c.saved.size(); ++i)
            if (c.saved[i][0] != '\0')
                Prefs().SetString("Floor_1_" + std::to_string(i + 1) + "_UNLOCK_STATE", c.saved[i]);
        LogCapture cap;
        Restart();
        std::vector<UnlockState> got;
        for (const auto& floor : Factory(1).infoList)
            got.push_back(floor->CurState());
        // Comparing whole lists also checks that the world has exactly four floors.
        EXPECT_EQ(got, c.want);
        // The flag depends on the case's name, so renaming that case means changing this text too.
        const bool repaired = std::string(c.name) != "in order: untouched";
        EXPECT_EQ(cap.ContainsSubstring("out of order with the floors before it"), repaired);
        // The floor on offer is the one the next purchase buys.
        const FloorInfo* next = nullptr;
        // Each case wants exactly one floor on offer, so at most one assignment happens here.
        for (size_t i = 0; i < c.want.size(); ++i)
            if (c.want[i] == U::WaitUnlock) next = Factory(1).infoList[i].get();
        EXPECT_EQ(Factory(1).GetNextFloor(), next);
    }
}

// A world never played starts from the same balance whichever way it is first read: a restart in a world
// whose balance was never written gives the world-change balance, not the first world's first-run gold.
TEST_F(SavedValuesTest, AWorldNeverPlayedHasOneFirstBalanceWhicheverPathReadsIt) {
    // First path: world 2 is already current at start-up, with no balance saved for it.
    Prefs().SetInt("CUR_WORLD_ID", 2);
    Restart();
    // Kept as a plain number, because the next Restart destroys the manager it came from.
    const double atStart = Currency().Gold();
    Prefs().DeleteAll();
    Restart();
    // Second path: start in world 1 and change worlds while running. The large sum would show up
    // if world 1's gold were carried into world 2.
    Prefs().SetString("World_1_Gold", "10000000");
    Restart();
    Send::SendMsg(ChangeWorldMsg{2});
    EXPECT_EQ(Currency().Gold(), atStart);
    // Two equal results could both be wrong, for example both 240, so the sum itself is fixed at
    // 0.
    EXPECT_EQ(atStart, 0.0);
}

}  // namespace
}  // namespace fry
