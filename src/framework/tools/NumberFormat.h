// Locale-free number texts: "." as decimal point on every machine, with the game's rounding rules.
#pragma once

#include <string>

namespace fry {

class NumberFormat {
public:
    // The value with exactly `decimals` decimals (0: no decimal point), as the "#0" / "#0.0" / "#0.00"
    // patterns print it: first taken to 15 significant digits, then rounded with halves away from zero.
    // So 12.345 gives "12.35" with 2 decimals and 999.5 gives "1000" with none. A value that rounds to zero
    // prints without a minus sign. Not finite: "NaN", "∞" or "-∞".
    static std::string Fixed(double value, int decimals);
    // The shortest text that reads back as the same float ("0.1", "1E+20" style avoided: "1e+20").
    static std::string Shortest(float value);
};

}  // namespace fry
