/*
 * Turns a --program text into an index: a whole number is taken as the index, any other text as an
 * exact name, and the first program with that name wins.
 */
#include "hosts/common/ProgramLookup.h"

#include "hosts/common/NumberArguments.h"

#include <cmath>

namespace hostcli {

bool findProgram(const std::vector<std::string>& names, const std::string& nameOrNumber, int32_t& program,
                 std::string& error)
{
    double number = 0.0;
    // A whole number out of range fails without being tried as a name: "7" among five programs is
    // refused even if one is named "7".
    if (toNumber(nameOrNumber, number) && number == std::floor(number)) {
        if (number >= 0.0 && number < static_cast<double>(names.size())) {
            program = static_cast<int32_t>(number);
            return true;
        }
    } else {
        for (size_t index = 0; index < names.size(); ++index) {
            if (names[index] == nameOrNumber) {
                program = static_cast<int32_t>(index);
                return true;
            }
        }
    }
    error = "no program '" + nameOrNumber + "' (give a name or a number the effect lists)";
    return false;
}

}  // namespace hostcli
