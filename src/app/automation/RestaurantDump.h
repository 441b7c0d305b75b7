// The dump's view of the restaurant's people: each customer and waiter of the current world, the arrivals
// and the door.
#pragma once

#include <nlohmann/json.hpp>

namespace fry {

class Engine;

class RestaurantDump {
public:
    using Json = nlohmann::ordered_json;

    // Adds "customers", "waiters", "arrivals" and "door" to the restaurant's object.
    static void AddPeople(Engine& engine, Json& restaurant);
    // Active customers and waiters in the scene (parked pool copies are not counted).
    static int CustomerCount(Engine& engine);
    static int WaiterCount(Engine& engine);
};

}  // namespace fry
