// The saved text form of a balance: the general 15-significant-digit number text with "." as decimal point.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fry {

// Balances are saved as text so that fractional gold survives a restart; the form does not depend on the
// machine's locale.
class BalanceText {
public:
    // 15 significant digits, trailing zeros dropped: "240", "1234.5", "0.0001"; scientific from 10^15 up and
    // below 10^-4 ("1E+15", "1E-05"). Zero, also negative zero, is "0". Not finite: "NaN", "Infinity",
    // "-Infinity".
    static std::string Format(double value);
    // The number in the text, in the same form ("," group separators in the whole part are allowed, blanks
    // around are ignored); nothing when the text is not a number.
    static std::optional<double> Parse(std::string_view text);
};

}  // namespace fry
