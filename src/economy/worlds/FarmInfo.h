// The chicken pen's counter of one world: caught chickens come back one every 3 seconds.
#pragma once

#include <functional>

namespace fry {

// Scenery only: nothing is saved and nothing is paid.
class FarmInfo {
public:
    static constexpr int MAX_COUNT = 9;

    explicit FarmInfo(int world);

    // Per frame while the world is current: below a full pen, every addDuration seconds one more chicken.
    void Update(float deltaTime);
    // One more chicken, or one fewer when isAdd is false (the breeder caught one).
    void AddCount(bool isAdd);
    // Leaving the world: the pen counts full again.
    void Clear();

    int worldIndex;
    int curCount = MAX_COUNT;
    float countTimer = 0.f;
    float addDuration = 3.f;
    // The farm view shows the hidden chickens again.
    std::function<void()> addChickenAction;
};

}  // namespace fry
