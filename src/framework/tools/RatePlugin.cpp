// The desktop build's store-rating prompt: no store to ask, so the request is logged.
#include "framework/tools/RatePlugin.h"

#include "platform/core/Log.h"

namespace fry {

void RatePlugin::ShowRate() {
    Log::Info("Rating prompt requested (no store on this platform)");
}

}  // namespace fry
