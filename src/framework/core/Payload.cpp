// The shared empty payload of messages without data.
#include "framework/core/Payload.h"

namespace fry {

const Payload& Payload::Empty() {
    static const Payload empty;
    return empty;
}

}  // namespace fry
