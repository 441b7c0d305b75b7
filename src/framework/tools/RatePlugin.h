// The store-rating prompt of the platform; on the desktop there is no store, so it only logs the request.
#pragma once

namespace fry {

class RatePlugin {
public:
    static void ShowRate();
};

}  // namespace fry
