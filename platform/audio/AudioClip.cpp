#include "platform/audio/AudioClip.h"

#include <fstream>

#include "platform/core/ContentLocator.h"
#include "platform/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& contentRelativePath) {
    const auto path = ContentLocator::Find(contentRelativePath);
    if (!path) {
        Log::Error("[AudioClip] Sound file not found: " + contentRelativePath);
        return nullptr;
    }
    return LoadFile(path->string());
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("[AudioClip] Could not open sound file " + path);
        return nullptr;
    }
    // One allocation of the file's size: growing a vector byte by byte through a stream iterator
    // passes through every doubling up to twice the size of a music file, megabytes that the
    // allocator then keeps.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0u);
    if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Error("[AudioClip] Could not read sound file " + path);
        return nullptr;
    }
    WavDecodeResult decoded = DecodeWav(bytes);
    if (!decoded.sound) {
        Log::Error("[AudioClip] Sound file " + path + " is not a readable WAV file: " + decoded.error);
        return nullptr;
    }
    // The clip's name is the file name without folders and extension ("ball-out").
    std::string name = path;
    if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return std::make_shared<AudioClip>(std::move(name), std::move(*decoded.sound));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmSound sound) {
    return std::make_shared<AudioClip>(std::move(name), std::move(sound));
}

}  // namespace engine
