// Balance texts built from std::to_chars digits, so no locale is involved.
#include "economy/currency/BalanceText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/refdata/TableText.h"

namespace fry {

std::string BalanceText::Format(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal too, so it gives "0" without a sign.
    if (value == 0.0) return "0";

    // d.dddddddddddddde±x: 15 significant digits, correctly rounded from the binary value.
    char buf[40];
    // The longest result, such as 1.79769313486232e+308, has 21 characters, so the buffer always
    // suffices. The sign is left out here and put back below.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits.push_back(sci[i]);
    const int exponent = std::atoi(sci.c_str() + e + 1);
    // 1500 arrives as 1.50000000000000e+03 and leaves as digits "15" with exponent 3.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    // The exponent is read after rounding, so 999999999999999.9 becomes "1E+15". At the lower end
    // 0.0001 stays plain, while 0.00001 becomes "1E-05".
    if (exponent >= 15 || exponent < -4) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) text += "0";
        text += std::to_string(magnitude);
        return text;
    }
    if (exponent < 0) {
        // 0.00123 has exponent -3 and digits "123": two zeros go after the point.
        text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        return text;
    }
    // Digits before the point: 1500 needs 4 and has "15", so two zeros are added; 12.5 needs 2 of
    // "125", so the point goes after "12".
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) {
        text += digits + std::string(whole - digits.size(), '0');
    } else {
        text += digits.substr(0, whole) + "." + digits.substr(whole);
    }
    return text;
}

std::optional<double> BalanceText::Parse(std::string_view text) {
    const std::string_view trimmed = TrimSpace(text);
    // The three words Format writes for non-finite values are matched exactly, case included,
    // before the text is read as a number.
    if (trimmed == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (trimmed == "Infinity") return std::numeric_limits<double>::infinity();
    if (trimmed == "-Infinity") return -std::numeric_limits<double>::infinity();
    return ParseNumber(trimmed);
}

}  // namespace fry
