// One factory floor: its unlock state, level, costs and the gain its machines add to each piece.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "economy/worlds/UnlockState.h"
#include "framework/refdata/RefFloor.h"

namespace fry {

// Saved under "Floor_<world>_<row index>_LEVEL" (int, 1) and "Floor_<world>_<row index>_UNLOCK_STATE"
// (state name, "Lock"). Floors are bought in their world's list order; each unlock opens the next one.
class FloorInfo {
public:
    static constexpr const char* LEVEL = "LEVEL";
    static constexpr const char* UNLOCK_STATE = "UNLOCK_STATE";
    static constexpr double BASE_UNLOCK_COST = 240.0;
    static constexpr double COST_MUL = 21.0;
    static constexpr int MAX_LEVEL = 20;

    // The first floors of worlds 1 and 2 (rows 1 and 5) start offered for purchase. A value decided here is
    // kept in memory only; it is saved when the floor next changes.
    explicit FloorInfo(std::shared_ptr<const RefFloor> floor);

    const RefFloor& refFloor() const { return *m_refFloor; }

    UnlockState CurState() const { return m_unlockState; }
    void SetCurState(UnlockState state);
    int Level() const { return m_level; }
    void SetLevel(int level);

    // 21^m × 240, m being the floor's position.
    double GetUnlockCost() const;
    double GetUpgradeCost() const;
    double GetGain() const;
    // Extra machines shown by the floor view: 1 above level 10, 2 above level 15.
    int GetStep() const;
    // Gold covers the next level; the level cap is CheckMax.
    bool CheckCanUpgrade() const;
    bool CheckMax() const;
    void SetToWait();
    // Bought with gold: Unlock, then the world opens the next floor (UnlockFloor), then the gold is paid.
    void Unlock();
    // Pays the current level's cost and goes one level up.
    void Upgrade();
    void Clear() {}

    // "Floor_<WorldIndex>_<Index>_<key>"
    std::string GetKey(const std::string& key) const;

    int floorCurIndex = 0;
    // The floor view refreshes (told false after an upgrade).
    std::function<void(bool)> refreshAction;

private:
    std::shared_ptr<const RefFloor> m_refFloor;
    UnlockState m_unlockState = UnlockState::Lock;
    int m_level = 1;
};

}  // namespace fry
