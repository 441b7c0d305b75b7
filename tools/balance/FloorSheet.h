// The price and gain sheet of every floor row, worked out by the model's own floor records.
#pragma once

#include <string>
#include <vector>

namespace fry {

class FloorSheet {
public:
    struct Row {
        int index = 0;
        int world = 0;
        std::string machine;
        double unlockPrice = 0.0;
        double firstLevelPrice = 0.0;  // level 1 to 2
        double lastLevelPrice = 0.0;   // level 19 to 20
        double allLevelsPrice = 0.0;   // level 1 to 20
        double firstGain = 0.0;        // at level 1
        double lastGain = 0.0;         // at level 20
    };

    // One row per floor table row, in table order. Each record is levelled through its save keys, so this
    // runs after the play: it writes the floors' level keys.
    static std::vector<Row> Build();
    // The start machine's line of the same sheet (its prices and gains are the game's, not the table's).
    static Row StartMachine();
};

}  // namespace fry
