// Times each benchmark scene on the base side and on this tree's side in alternating blocks, in
// one process, so both meet the same machine load: per round the ratio head/base of the mean time
// per iteration. Each session makes both scenes afresh, the base one first in even sessions and
// the head one first in odd ones (which is made first changes where its objects lie in memory).
// Prints each side's median time per iteration and the median and quartiles of the ratios; for
// the physics scenes also whether both sides left the balls in the same places.
// Usage: engine_compare [SESSIONS (default 12)] [ROUNDS per session (default 20)]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
#define TW_DECLARE_SIDE(SIDE)                     \
    void* SIDE##_MakeMaze();                      \
    void SIDE##_StepMaze(void*);                  \
    void SIDE##_RebuildMaze(void*);               \
    void SIDE##_FreeMaze(void*);                  \
    std::uint64_t SIDE##_BallFingerprint(void*);  \
    void* SIDE##_MakeLevel();                     \
    void SIDE##_SteadyFrame(void*);               \
    void SIDE##_FrameWithRebuild(void*);          \
    void SIDE##_FreeLevel(void*);
TW_DECLARE_SIDE(base)
TW_DECLARE_SIDE(head)
}

namespace {

using Make = void* (*)();
using Run = void (*)(void*);
using Fingerprint = std::uint64_t (*)(void*);

struct Side {
    Make make;
    Run run;
    Run free;
    Fingerprint fingerprint;  // nullptr: none
};

struct Comparison {
    const char* name;
    Side base, head;
    int perBlock;  // iterations timed together
};

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// Mean microseconds per iteration of `iterations` runs.
double Block(const Side& side, void* scene, int iterations) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i) side.run(scene);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / iterations;
}

void Compare(const Comparison& c, int sessions, int rounds) {
    std::vector<double> base, head, ratio;
    bool sameBalls = true;
    for (int s = 0; s < sessions; ++s) {
        void* b = s % 2 == 0 ? c.base.make() : nullptr;
        void* h = c.head.make();
        if (!b) b = c.base.make();
        for (int i = 0; i < c.perBlock; ++i) {  // warm-up
            c.base.run(b);
            c.head.run(h);
        }
        for (int r = 0; r < rounds; ++r) {
            const bool baseFirst = r % 2 == 0;
            const double first = baseFirst ? Block(c.base, b, c.perBlock) : Block(c.head, h, c.perBlock);
            const double second = baseFirst ? Block(c.head, h, c.perBlock) : Block(c.base, b, c.perBlock);
            base.push_back(baseFirst ? first : second);
            head.push_back(baseFirst ? second : first);
            ratio.push_back(head.back() / base.back());
        }
        if (c.base.fingerprint) sameBalls = sameBalls && c.base.fingerprint(b) == c.head.fingerprint(h);
        c.base.free(b);
        c.head.free(h);
    }
    std::printf("%-24s base %9.2f us  head %9.2f us  head/base %.3f (quartiles %.3f to %.3f)%s\n", c.name,
                Quantile(base, 0.5), Quantile(head, 0.5), Quantile(ratio, 0.5), Quantile(ratio, 0.25),
                Quantile(ratio, 0.75),
                !c.base.fingerprint ? "" : sameBalls ? "  same ball positions" : "  BALL POSITIONS DIFFER");
}

}  // namespace

int main(int argc, char** argv) {
    const int sessions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 12;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const Comparison comparisons[] = {
        {"physics step", {base_MakeMaze, base_StepMaze, base_FreeMaze, base_BallFingerprint},
         {head_MakeMaze, head_StepMaze, head_FreeMaze, head_BallFingerprint}, 50},
        {"level change (physics)", {base_MakeMaze, base_RebuildMaze, base_FreeMaze, base_BallFingerprint},
         {head_MakeMaze, head_RebuildMaze, head_FreeMaze, head_BallFingerprint}, 3},
        {"render submit, steady", {base_MakeLevel, base_SteadyFrame, base_FreeLevel, nullptr},
         {head_MakeLevel, head_SteadyFrame, head_FreeLevel, nullptr}, 200},
        {"render submit, rebuild", {base_MakeLevel, base_FrameWithRebuild, base_FreeLevel, nullptr},
         {head_MakeLevel, head_FrameWithRebuild, head_FreeLevel, nullptr}, 50},
    };
    std::printf("%d sessions of %d rounds; medians per iteration\n", sessions, rounds);
    for (const Comparison& c : comparisons) Compare(c, sessions, rounds);
}
