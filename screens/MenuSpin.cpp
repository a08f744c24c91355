/*
 * Turns the node about its local z axis in fixed steps, so a speed of 50 and a step of 0.02 s add
 * 1 degree.
 */
#include "screens/MenuSpin.h"

#include "platform/core/FrameTime.h"
#include "platform/core/Node.h"

void MenuSpin::FixedUpdate() { GetNode()->RotateLocal({0.0f, 0.0f, 1.0f}, speed * Time().fixedDeltaTime); }
