// The one way the interface travels to another world.
#pragma once

namespace fry {

class WorldTravel {
public:
    // Changes the current world to the one with that key (the world model checks nothing: callers offer
    // only another unlocked world).
    static void Go(int worldKey);
};

}  // namespace fry
