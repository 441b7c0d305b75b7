// The game's message bus: the entry point of messages without data.
#include "framework/core/Send.h"

namespace fry {

void Send::SendMsg(BareMsgId id) {
    Instance().BaseSendMsg(id.id, Payload::Empty());
}

}  // namespace fry
