/*
 * Stores the plug-in's module handle for the editor's graphics layer, and pins the module that
 * holds pinModule's code so it stays loaded until the process ends.
 */
#include "platform/Module.h"

#include <windows.h>

namespace platform {

namespace {
void* gModuleHandle = nullptr;
}

void setModuleHandle(void* handle) { gModuleHandle = handle; }
void* moduleHandle() { return gModuleHandle; }

void pinModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&pinModule), &module);
}

}  // namespace platform
