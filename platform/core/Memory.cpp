/*
 * Hands unused heap pages back through whichever allocator call the platform offers.
 */
#include "platform/core/Memory.h"

#include <malloc.h>

namespace engine {

void ReturnFreedMemoryToSystem() {
#if defined(__ANDROID__) && defined(M_PURGE)
    mallopt(M_PURGE, 0);
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
