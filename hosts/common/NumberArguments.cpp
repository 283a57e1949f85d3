#include "hosts/common/NumberArguments.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace hostcli {
namespace {

bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal notation only: a sign, digits with at most one point among them, and a decimal exponent. strtod alone
// would also take hexadecimal ("0x1"), "inf" and "nan".
bool isDecimal(const std::string& text)
{
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    size_t digits = 0;
    while (at < text.size() && isDigit(text[at])) {
        ++at;
        ++digits;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) {
            ++at;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        const size_t exponentStart = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        if (at == exponentStart)
            return false;
    }
    return at == text.size();
}

}  // namespace

std::string trimBlanks(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool toNumber(const std::string& text, double& value)
{
    const std::string number = trimBlanks(text);
    if (!isDecimal(number))
        return false;
    // from_chars reads the same in every locale; it takes no '+' of its own.
    const char* begin = number.data();
    const char* end = number.data() + number.size();
    if (*begin == '+')
        ++begin;
    double parsed = 0.0;
    const std::from_chars_result result = std::from_chars(begin, end, parsed);
    // A number too large for a double is no number a user means.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool toInt(const std::string& text, int& value)
{
    double number = 0;
    // Out of range, the conversion to int would be undefined.
    if (!toNumber(text, number) || !(number >= -2147483648.0 && number <= 2147483647.0) ||
        number != static_cast<int>(number))
        return false;
    value = static_cast<int>(number);
    return true;
}

}  // namespace hostcli
