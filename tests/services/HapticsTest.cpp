// The haptics service: pulses reach the back end within range, empty ones never do, and a device
// without a vibrator stays silent without a fuss.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/services/Haptics.h"
#include "tests/support/RecordingHaptics.h"

namespace {

using testsupport::RecordingHaptics;

TEST(Haptics, PulsesReachTheBackEndClampedAndEmptyOnesAreNotSent) {
    std::vector<RecordingHaptics::Felt> rumbles;
    engine::Haptics haptics(std::make_unique<RecordingHaptics>(&rumbles));
    haptics.Pulse(0.4f, 30);
    haptics.Pulse(3.0f, 250);  // strength clamped
    haptics.Pulse(0.0f, 100);  // nothing to feel
    haptics.Pulse(0.5f, 0);
    haptics.Pulse(-1.0f, 100);
    ASSERT_EQ(rumbles.size(), 2u);
    EXPECT_FLOAT_EQ(rumbles[0].strength, 0.4f);
    EXPECT_EQ(rumbles[0].milliseconds, 30);
    EXPECT_FLOAT_EQ(rumbles[1].strength, 1.0f);
    EXPECT_EQ(rumbles[1].milliseconds, 250);
    EXPECT_EQ(haptics.PulseCount(), 2);
    EXPECT_EQ(haptics.PulsesFelt(), 2);
}

TEST(Haptics, WithoutADeviceEveryPulseIsCountedAndSilent) {
    std::vector<RecordingHaptics::Felt> rumbles;
    engine::Haptics haptics(std::make_unique<RecordingHaptics>(&rumbles, false));
    haptics.Pulse(0.4f, 30);
    EXPECT_EQ(haptics.PulseCount(), 1);
    EXPECT_EQ(haptics.PulsesFelt(), 0);
    EXPECT_EQ(haptics.Backend().Name(), "recorder");
}

}  // namespace
