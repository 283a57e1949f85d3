// The files this process has loaded as code: the host program, the plug-in, the effect a bridge loads, the engine
// libraries beside them. No output may replace one of them: a bridge's effect or an engine library written over
// would be destroyed, and a mapped one can crash the run that is writing it.
#pragma once

#include <string>

namespace hostcli {

// True when output names a file that already exists and that this process has loaded, however either is spelt;
// error then says so, naming the loaded file. Ask after the plug-in and its instance are made, so that what they
// load is counted.
bool outputIsLoaded(const std::string& output, std::string& error);

}  // namespace hostcli
