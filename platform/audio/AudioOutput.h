#pragma once
// Where sound goes: SDL_mixer on a real device (MixerAudioOutput) or nowhere (SilentAudioOutput).
// The AudioSystem keeps the timing; an output only makes (or skips) the sound, so both behave
// the same to the game. All calls run on the main thread.

#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts `clip` `offsetSeconds` into it at `volume` (0..1), repeating forever when `loop`.
    // Returns a voice id >= 0, or -1 when the sound cannot be made (no free channel); the caller
    // then keeps the timing without sound.
    virtual int Start(const std::shared_ptr<AudioClip>& clip, float offsetSeconds, bool loop, float volume) = 0;
    // Ends a voice; an unknown or finished id is ignored.
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Holds a voice where it is (paused) or lets it go on; an unknown or finished id is ignored.
    virtual void SetPaused(int voice, bool paused) = 0;
    // "SDL_mixer" or "silent", for logs.
    virtual std::string Name() const = 0;
    // Whether sound reaches a device.
    virtual bool Audible() const = 0;
};

}  // namespace engine
