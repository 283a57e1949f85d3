// Numbers given on a host tool's command line: the whole text must be the number, in decimal notation. Blanks
// around it are allowed, before and after alike (a script's "%5.2f" pads with them).
#pragma once

#include <string>

namespace hostcli {

// The text without the blanks (white space) at either end.
std::string trimBlanks(const std::string& text);
// A finite decimal number, the whole text: "0.5", "+1", "5e-1"; never "0x1", "inf" or "nan".
bool toNumber(const std::string& text, double& value);
// A whole decimal number within the range of int.
bool toInt(const std::string& text, int& value);

}  // namespace hostcli
