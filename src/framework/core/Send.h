// The game's one message bus: managers, windows and agents notify each other through numbered messages.
#pragma once

#include "framework/core/BaseSend.h"
#include "framework/core/SendType.h"

namespace fry {

// Handlers register in InitMsg and unregister in ClearMsg with a callback made on the spot:
//   Send::RegisterMsg(SendType::GoldChange, {this, &TopDataWindow::GoldChange});
// Delivery is synchronous: SendMsg returns after the last handler has returned.
class Send : public BaseSend<SendType, Send> {
public:
    Send() = default;

    static void RegisterMsg(SendType id, const BroadcastCallBack& callback);
    static void UnregisterMsg(SendType id, const BroadcastCallBack& callback);
    // Messages without data go with the shared empty payload.
    static void SendMsg(SendType id, const Payload& payload = Payload::Empty());
};

}  // namespace fry
