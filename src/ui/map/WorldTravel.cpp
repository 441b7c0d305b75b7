// Travel between worlds.
#include "ui/map/WorldTravel.h"

#include "framework/core/Messages.h"
#include "framework/core/Send.h"

namespace fry {

void WorldTravel::Go(int worldKey) {
    Send::SendMsg(ChangeWorldMsg{worldKey});
}

}  // namespace fry
