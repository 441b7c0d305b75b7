// One restaurant table: its unlock state, its price and its two chairs.
#pragma once

#include <string>
#include <vector>

#include "economy/worlds/UnlockState.h"

namespace fry {

// Saved under "Seat_<world>_<table>_UNLOCK_STATE" (state name, "Lock"); the chairs are run-time only.
class SeatInfo {
public:
    static constexpr const char* UNLOCK_STATE = "UNLOCK_STATE";

    // Table 0 starts offered for purchase (kept in memory until the table changes).
    SeatInfo(int world, int seat);

    int seatIndex() const { return m_seatIndex; }
    UnlockState CurState() const { return m_unlockState; }
    void SetCurState(UnlockState state);

    // Two free chairs.
    void InitList();
    // 0 for table 0, else 3^table × 5000.
    double GetCost() const;
    // Pays, unlocks, then sends UnlockSeat with the table index.
    void Unlock();
    void SetToWait();
    // The lowest free chair, or −1.
    int GetUseIndex() const;
    // A customer is given the chair (true) or leaves it (false).
    void SetUse(int useIndex, bool enable);
    // Leaving the world: both chairs free.
    void Clear();

    // "Seat_<world>_<table>_<key>"
    std::string GetKey(const std::string& key) const;

    int worldIndex;
    std::vector<bool> useList;

private:
    int m_seatIndex;
    UnlockState m_unlockState = UnlockState::Lock;
};

}  // namespace fry
