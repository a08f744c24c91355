/*
 * Makes clips from WAV files, from samples in memory or from another clip. Load reads and decodes
 * in one go and reports either failure as null, while Pitched leaves its own clip unchanged and
 * returns a new one.
 */
#include "platform/audio/AudioClip.h"

#include <cstdio>
#include <optional>
#include <span>

#include "platform/audio/PcmPitch.h"
#include "platform/core/ContentLocator.h"
#include "platform/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& contentPath) {
    const std::optional<std::string> bytes = ContentLocator().Read(contentPath);
    if (!bytes) {
        Log::Error("[AudioClip] Sound file not found or unreadable: " + contentPath);
        return nullptr;
    }
    // The span only views the bytes, so they must stay alive until decoding returns.
    WavDecodeResult decoded =
        DecodeWav(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!decoded.sound) {
        Log::Error("[AudioClip] Sound file " + contentPath + " is not a readable WAV file: " + decoded.error);
        return nullptr;
    }
    // The clip's name is the file name without folders and extension ("ball-out").
    std::string name = contentPath;
    if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    // Folders are cut first, so a dot in a folder name is not taken for an extension. A leading
    // dot is kept, leaving ".wav" whole.
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return std::make_shared<AudioClip>(std::move(name), std::move(*decoded.sound));
}

std::shared_ptr<AudioClip> AudioClip::Pitched(float semitones) const {
    char shift[24];
    // The label rounds to two significant digits, so 3 becomes "+3"; the resampling uses the exact
    // value.
    std::snprintf(shift, sizeof shift, " %+.2g semitones", static_cast<double>(semitones));
    return std::make_shared<AudioClip>(name_ + shift, Repitch(sound_, SemitoneRatio(semitones)));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmSound sound) {
    return std::make_shared<AudioClip>(std::move(name), std::move(sound));
}

}  // namespace engine
