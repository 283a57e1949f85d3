// Which of the effect's programs a --program text names, read alike by every host: a whole decimal number is a
// program's number; any other text is a program's name, and where several programs share it (the bank's unused
// places are all "Init") the first of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hostcli {

// The program nameOrNumber names among names (the effect's program names in program order). False with error,
// which names the text, when there is none.
bool findProgram(const std::vector<std::string>& names, const std::string& nameOrNumber, int32_t& program,
                 std::string& error);

}  // namespace hostcli
