// Freed heap pages go back to the system at the end of a frame that asked for it, after the
// frame's deferred destruction: a long session stays at the size of what is live.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
TEST(MemoryTest, AFrameThatAsksForItHandsTheFreedPagesOfADestroyedTreeBack) {
    GTEST_SKIP() << "needs the C library's own allocator";
}
#else
long ResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// Heap blocks, each small enough to come from the main heap rather than a mapping of its own.
class Blocks : public engine::Component {
public:
    void Awake() override {
        for (int i = 0; i < kCount; ++i) {
            blocks.emplace_back(kSize, '\1');  // written, so every page is resident
        }
    }
    static constexpr int kCount = 16 * 1024;
    static constexpr int kSize = 4000;  // 16,384 x 4,000 bytes: about 62 MiB
    std::vector<std::vector<char>> blocks;
};

TEST(MemoryTest, AFrameThatAsksForItHandsTheFreedPagesOfADestroyedTreeBack) {
    engine::Engine engine;
    engine::Node* node = engine.GetScene().CreateNode("blocks");
    node->AddComponent<Blocks>();
    // A block allocated after them keeps the heap's top in use, so freeing them alone returns nothing.
    auto pin = std::make_unique<char[]>(Blocks::kSize);
    pin[0] = 1;
    engine.RunFrame(0.016f);
    const long full = ResidentKb();

    node->Destroy();
    engine.RunFrame(0.016f);
    const long afterPlainFrame = ResidentKb();
    EXPECT_GT(afterPlainFrame, full - 16 * 1024) << "the freed blocks left without being handed back";

    engine.ReleaseFreedMemoryAfterFrame();
    engine.RunFrame(0.016f);
    EXPECT_LT(ResidentKb(), afterPlainFrame - 40 * 1024);
}
#endif

}  // namespace
