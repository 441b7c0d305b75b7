// Locale-free number texts built from std::to_chars digits.
#include "framework/tools/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace fry {

std::string NumberFormat::Fixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";
    if (decimals < 0) decimals = 0;
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    // 15 significant digits: d.dddddddddddddde±x, correctly rounded from the exact binary value.
    std::string digits;
    int pointPos = 1;  // digits before the decimal point
    if (magnitude != 0.0) {
        char buf[40];
        const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
        // Read in place: twenty characters would not fit a short string, and money texts are made often.
        const std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
        const size_t e = sci.find('e');
        for (size_t i = 0; i < e; ++i)
            if (sci[i] != '.') digits.push_back(sci[i]);
        int exponent = 0;
        const char* from = buf + e + 1;
        if (*from == '+') ++from;  // from_chars takes a minus sign only
        std::from_chars(from, res.ptr, exponent);
        pointPos = exponent + 1;
    } else {
        digits.assign(1, '0');
    }

    // Round the digit string to `decimals` places, halves away from zero.
    const int keep = pointPos + decimals;  // digits that stay
    if (keep < 0) {
        digits.assign(1, '0');
        pointPos = 1;
    } else if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<size_t>(i)] == '9') {
                    digits[static_cast<size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<size_t>(i)];
                    break;
                }
            }
            if (i < 0) {  // all nines, or nothing kept: one more leading digit
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    }

    std::string integerPart;
    std::string fraction;
    for (int i = 0; i < pointPos; ++i)
        integerPart.push_back(i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0');
    for (int i = pointPos; i < pointPos + decimals; ++i)
        fraction.push_back(i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)]
                                                                         : '0');
    // Leading zeros of the integer part go, one digit always stays.
    const size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);

    const bool allZero = integerPart == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string text = (negative && !allZero) ? "-" : "";
    text += integerPart;
    if (decimals > 0) text += "." + fraction;
    return text;
}

std::string NumberFormat::Shortest(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace fry
