#pragma once

#include <cstddef>

// The benchmark programs that link AllocationCounter.cpp replace the global
// operator new to count heap allocations, so that a hot path can be shown to
// make none.
std::size_t heapAllocationCount();
