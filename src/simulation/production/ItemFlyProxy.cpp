// Flights of product pieces.
#include "simulation/production/ItemFlyProxy.h"

#include "framework/tools/EMath.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "simulation/production/IEatTarget.h"
#include "simulation/production/IHandCarrier.h"
#include "simulation/production/ProductionProxy.h"

namespace fry {

// Both flights put the piece at its start at once, then run one tween from 0 to 1 over kFlyTime
// that works out the whole arc anew at each step from the fixed start and the destination's
// current position. On landing the piece becomes a child of the destination, and then the carrier
// lays out its hands or the customer is told. The callbacks hold plain pointers to the
// destination, which must outlive the flight.
void ItemFlyProxy::FlyTo(const Vec3& startPos, IHandCarrier* target, int count) {
    Engine* engine = Engine::Current();
    Transform* hands = target ? target->GetFlyPoint() : nullptr;
    if (!engine || !hands) return;
    Transform& self = transform();
    self.SetPosition(startPos);
    // A count of 3 aims 3 × 0.4 = 1.2 above the hands; a count of 0 aims at the hands themselves.
    const Vec3 lift(0.f, static_cast<float>(count) * kStackStep, 0.f);
    engine->GetTweens()
        .Value(0.f, 1.f, kFlyTime,
               [&self, hands, startPos, lift](float t) {
                   self.SetPosition(EMath::Parabola(startPos, hands->Position() + lift, kArcHeight, t));
               })
        .SetTarget(&self)
        .SetLink(gameObject())
        .OnComplete([&self, hands, target] {
            self.SetParent(hands, true);
            target->RefreshHand();
        });
}

void ItemFlyProxy::FlyToTable(const Vec3& startPos, Transform* finishPoint, IEatTarget* targetCustomer) {
    Engine* engine = Engine::Current();
    if (!engine || !finishPoint) return;
    Transform& self = transform();
    self.SetPosition(startPos);
    ProductionProxy* piece = gameObject().GetComponent<ProductionProxy>();
    engine->GetTweens()
        .Value(0.f, 1.f, kFlyTime,
               [&self, finishPoint, startPos](float t) {
                   self.SetPosition(EMath::Parabola(startPos, finishPoint->Position(), kArcHeight, t));
               })
        .SetTarget(&self)
        .SetLink(gameObject())
        .OnComplete([&self, finishPoint, targetCustomer, piece] {
            self.SetParent(finishPoint, true);
            // A flight without a customer is allowed: the piece still lands and stays on the
            // point.
            if (targetCustomer) targetCustomer->SetEatTarget(piece);
        });
}

}  // namespace fry
