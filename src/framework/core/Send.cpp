// The game's message bus: static entry points over the single bus instance.
#include "framework/core/Send.h"

namespace fry {

void Send::RegisterMsg(SendType id, const BroadcastCallBack& callback) {
    Instance().BaseRegisterMsg(id, callback);
}

void Send::UnregisterMsg(SendType id, const BroadcastCallBack& callback) {
    Instance().BaseUnregisterMsg(id, callback);
}

void Send::SendMsg(SendType id, const Payload& payload) {
    Instance().BaseSendMsg(id, payload);
}

}  // namespace fry
