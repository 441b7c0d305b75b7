// The manager of the world views: binds the current world's instance and answers the agents' questions.
#pragma once

#include <memory>
#include <optional>

#include "economy/EconomyMessages.h"
#include "framework/core/Singleton.h"
#include "framework/core/Subscription.h"
#include "platform/core/Math.h"
#include "simulation/SimulationMessages.h"
#include "simulation/views/WorldLayout.h"
#include "simulation/views/WorldView.h"

namespace fry {

class SeatView;
class Transform;

class WorldViewMgr : public Singleton<WorldViewMgr> {
public:
    WorldViewMgr() = default;

    // InitView then InitMsg; after the world, currency and mission managers.
    void Init();
    void InitView();
    // Takes "World_<current id>" from the pool folder "World" and binds it.
    void RefreshView();
    void Clear();
    void InitMsg();
    void ClearMsg();

    // Message handlers.
    void RefreshUI();
    void DiamondChange();
    void GetRaw(const GetRawMsg& msg);
    void GetCooked(const GetCookedMsg& msg);
    void RefreshWorld();
    void PackAnim();
    void EnableCounter(const EnableCounterMsg& msg);

    // What the agents ask of the bound world; null (or the origin) while nothing is bound.
    Transform* GetPointRoot(int rank) const;
    Transform* GetOutRoot(bool isCooked) const;
    Transform* GetOffsetRoot() const;
    Transform* GetCarryPoint(int index) const;
    Transform* GetCookGetPoint(int index) const;
    Transform* GetWorkerRoot() const;
    Transform* GetSubmitPoint(int index) const;
    SeatView* GetSeat(int seatIndex) const;
    Vec3 GetNextSeatPos(int index) const;
    Transform* GetCustomerCreatePoint() const;
    Transform* GetWaiterRoot() const;
    Transform* GetOffsetParent() const;
    Transform* GetLockUIBtnPoint() const;
    Transform* GetRestaurantMidPoint() const;
    Transform* GetSubmitChickenPoint() const;

    WorldView* View() const { return view.get(); }
    // The layout numbers, read from their file on first use (the engine's assets) and kept.
    const WorldLayout& Layout();

    std::unique_ptr<WorldView> view;

private:
    Subscriptions m_subscriptions;
    std::optional<WorldLayout> m_layout;
};

}  // namespace fry
