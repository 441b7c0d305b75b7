// Where the world's buildings stand: the layout numbers of assets/Layout/World.json.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace fry {

class AssetStore;

// The same file feeds the world content tool, so a number changed there moves both the templates it writes
// and the places the views put things. A value the file lacks or cannot give is logged and left at zero: the
// buildings then stand at the origin, in plain sight of whoever broke the file, and nothing else changes.
struct WorldLayout {
    static constexpr const char* kPath = "Layout/World.json";

    // Distance along -z from one floor to the next; the belt's end and the yard move by it per floor.
    float floorStep = 0.f;
    // World z of the first floor's place (the factory's "FloorRoot").
    float floorRootZ = 0.f;
    // World z of the belt's end and of the truck yard with no floor bought.
    float beltEndZ = 0.f;
    float yardZ = 0.f;
    // Distance between two trucks along the yard's "CarRoot" x axis.
    float truckStep = 0.f;
    // The start machine's place, and the point where it puts out each raw bird onto the belt (world space).
    Vec3 startMachine{0.f};
    Vec3 createPoint{0.f};
    // The factory's lock panel beside the start machine, then over the first floor's place (world space).
    Vec3 startLockPanel{0.f};
    Vec3 floorLockPanel{0.f};

    // Reads the layout from the file's text; `file` names it in the log.
    static WorldLayout Parse(std::string_view text, std::string_view file);
    static WorldLayout Load(AssetStore& assets);
};

}  // namespace fry
