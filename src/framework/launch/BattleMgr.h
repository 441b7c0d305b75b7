// The battle state: Wait until play starts, then Game.
#pragma once

#include "framework/core/Singleton.h"
#include "framework/launch/GameState.h"

namespace fry {

class BattleMgr : public Singleton<BattleMgr> {
public:
    BattleState state = BattleState::Wait;

    void Init() {}
    // Play begins: offline earnings are counted now, then StartBattle goes out.
    void StartBattle();
};

}  // namespace fry
