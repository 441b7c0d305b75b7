// The player-control flag, raised when play starts.
#pragma once

#include "framework/core/Payload.h"
#include "framework/core/Singleton.h"

namespace fry {

class PlayerMgr : public Singleton<PlayerMgr> {
public:
    bool canCtrl = false;

    void Init() { InitMsg(); }
    void InitMsg();
    void ClearMsg();
    void StartBattle(const Payload& payload);
    void OnUpdate() {}
};

}  // namespace fry
