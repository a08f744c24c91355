#pragma once
// Heap allocations made through operator new since the process started (benchmark executable only).

long long HeapAllocationCount();
