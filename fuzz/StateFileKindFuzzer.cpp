// The command-line hosts' look at a state file they refuse: every read bounded by the file's size, and every kind
// told in words.
#include <cstdint>
#include <cstring>
#include <memory>

#include "hosts/common/StateFileKind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly the file's bytes on the heap, so that the sanitizer sees any read past them.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size == 0 ? 1 : size]);
    if (size != 0)
        std::memcpy(bytes.get(), data, size);
    const hostcli::StateFileKind kind = hostcli::stateFileKindOf(size == 0 ? nullptr : bytes.get(), size);
    if (hostcli::stateFileKindText(kind).empty())
        __builtin_trap();
    if (hostcli::stateRefusal("f", kind, hostcli::StateFileKind::BridgeState, "r").empty())
        __builtin_trap();
    return 0;
}
