// The game's one message bus: managers, windows and agents notify each other through numbered messages.
#pragma once

#include "framework/core/BaseSend.h"
#include "framework/core/SendType.h"

namespace fry {

// An id for a message without data; an id that carries data does not compile here (send its record).
struct BareMsgId {
    consteval BareMsgId(SendType messageId) : id(messageId) {
        if (CarriesData(messageId)) throw "this message carries data: send its record";
    }
    SendType id;
};

// Senders:   Send::SendMsg(UnlockFloorMsg{floorIndex});   Send::SendMsg(SendType::GoldChange);
// Handlers are held by Subscription objects (framework/core/Subscription.h), never registered by hand.
// Delivery is synchronous: SendMsg returns after the last handler has returned.
class Send : public BaseSend<SendType, Send> {
public:
    Send() = default;

    static void SendMsg(BareMsgId id);
    template <MessageRecord M>
    static void SendMsg(const M& message) {
        Instance().BaseSendMsg(M::kId, Payload::Of(message));
    }
};

}  // namespace fry
