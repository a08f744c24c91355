#pragma once
// Turns the menu's decoration about its node's own z axis at a steady rate of physics time, so
// the turn is the same whatever the frame rate.

#include "platform/core/Component.h"

class MenuSpin : public engine::Component {
public:
    float speed = 50.0f;  // degrees per second

    // Each physics step: speed x the step's duration, in degrees.
    void FixedUpdate() override;
};
