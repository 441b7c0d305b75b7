// The player-control flag, raised when play starts.
#pragma once

#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"

namespace fry {

class PlayerMgr : public Singleton<PlayerMgr> {
public:
    bool canCtrl = false;

    void Init() { InitMsg(); }
    void InitMsg();
    void ClearMsg();
    void StartBattle();
    void OnUpdate() {}

private:
    Subscriptions m_subscriptions;
};

}  // namespace fry
