#pragma once
// A haptics back end for tests: keeps every rumble it is asked for and never touches a device.

#include <string>
#include <vector>

#include "platform/services/HapticsBackend.h"

namespace testsupport {

class RecordingHaptics : public engine::HapticsBackend {
public:
    struct Felt {
        float strength;
        int milliseconds;
    };

    explicit RecordingHaptics(std::vector<Felt>* log, bool hasDevice = true) : log_(log), hasDevice_(hasDevice) {}

    bool Rumble(float strength, int milliseconds) override {
        if (!hasDevice_) return false;
        log_->push_back({strength, milliseconds});
        return true;
    }
    std::string Name() const override { return "recorder"; }

private:
    std::vector<Felt>* log_;
    bool hasDevice_;
};

}  // namespace testsupport
