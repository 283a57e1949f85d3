#include "platform/Module.h"

#include <dlfcn.h>

namespace platform {

namespace {
void* gModuleHandle = nullptr;
}

void setModuleHandle(void* handle) { gModuleHandle = handle; }
void* moduleHandle() { return gModuleHandle; }

void pinModule()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&pinModule), &info) == 0 || !info.dli_fname)
        return;
    // Takes the module that is already loaded (never loads one) and marks it never to be unloaded.
    if (void* handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
        dlclose(handle);
}

}  // namespace platform
