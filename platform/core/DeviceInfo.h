#pragma once
// What the device gives the player to play with, decided here in the engine layer so that the
// screens ask and never test the build themselves: a phone plays by touch alone (and its back
// key), a desktop has a mouse and a keyboard. Detect() answers for the platform the program was
// built for; tests set the fields to see either form.

namespace engine {

struct DeviceInfo {
    bool touchScreen = false;  // the primary pointer is a finger
    bool keyboard = true;      // keys are at hand (turn keys, full screen, Esc)

    static DeviceInfo Detect();
};

}  // namespace engine
