// The resource types whose layout the host knows: a host delivers them in memory with their integers in the
// processor's order, whatever the file stores (big-endian), unless the plug-in's own byte-order procedure took the
// resource. Dialogs ('DLOG': bounds, definition ID, reference constant, item list ID), dialog item lists ('DITL':
// the count, each item's rectangle and the resource ID of icon, picture and resource-control items) and string
// lists ('STR#': the count). Other types are left as stored.
//
// Reads and writes stay inside the size bytes given; a record that ends early is converted as far as whole fields
// reach and no further.
#pragma once

#include <cstdint>

namespace qorkit {

// Converts the known fields of one resource in place; true when the type is one the host knows.
bool bringIntoProcessorOrder(uint32_t type, uint8_t* data, int32_t size);

}  // namespace qorkit
