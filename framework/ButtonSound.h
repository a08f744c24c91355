#pragma once
// Plays a configured sound when the button on the same node is clicked. Does nothing (and logs
// nothing) in a scene without a SoundManager.

#include <string>

#include "platform/core/Component.h"

namespace Quarrytone {

class ButtonSound : public engine::Component {
public:
    std::string soundId;  // the SoundManager id to play

    // Creation step: adds PlaySound to the click event of the button on this node (a warning
    // when the node has no button).
    void Awake() override;
    // Plays soundId once if a SoundManager exists; never searches the scene for one.
    void PlaySound();
};

}  // namespace Quarrytone
