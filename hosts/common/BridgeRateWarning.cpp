#include "hosts/common/BridgeRateWarning.h"

#include <iomanip>
#include <sstream>

namespace hostcli {
namespace {

// What the effect runs at when it is told no rate it takes.
constexpr double kFallbackRate = 44100.0;

}  // namespace

std::string bridgeRateWarning(double rate)
{
    if (!(rate > 0.0) || (rate >= kBridgeLowestRate && rate <= kBridgeHighestRate))
        return {};  // no rate at all is refused before a render starts
    std::ostringstream line;
    line << "the plug-in takes " << kBridgeLowestRate << " to " << kBridgeHighestRate << " Hz; audio at " << rate
         << " Hz is compressed as if at " << kFallbackRate << " Hz (times and filter frequencies off by a factor of "
         << std::fixed << std::setprecision(2) << (rate > kFallbackRate ? rate / kFallbackRate : kFallbackRate / rate)
         << ")";
    return line.str();
}

}  // namespace hostcli
