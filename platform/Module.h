// The instance handle of the loaded plug-in module, kept by its load routine for the editor's graphics layer.
#pragma once

namespace platform {

void setModuleHandle(void* handle);
void* moduleHandle();

// Keeps the module that holds this code loaded until the process ends, whatever its loader asks later: for a host
// that unloads the plug-in right after closing it from inside one of the plug-in's modal loops, whose code is then
// still on the stack. Best effort; any thread.
void pinModule();

}  // namespace platform
