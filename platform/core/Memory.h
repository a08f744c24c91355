#pragma once
// Giving freed heap memory back to the operating system. The C allocator keeps pages it once
// needed; after a large teardown (a level stack, a scene) the game hands them back so that a long
// session stays at the size of what is live, which matters most on a phone.

namespace engine {

// Returns the allocator's free pages to the system where the C library offers a way (glibc,
// Android's bionic); elsewhere it does nothing.
void ReturnFreedMemoryToSystem();

}  // namespace engine
