// Makes one allocation of the view tests fail, as an exhausted heap would: the program's operator new is replaced
// (AllocationFailure.cpp) by one that can be told to throw std::bad_alloc once.
#pragma once

namespace viewtests {

// The next allocation through operator new throws std::bad_alloc; the ones after it succeed again.
void FailNextAllocation();

}  // namespace viewtests
