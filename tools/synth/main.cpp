// tumblewick-synth OUTPUT_FOLDER: writes the game's synthesised sound clips as WAV files.
// Run by the build; each file is written to a temporary name and renamed, so an interrupted run
// never leaves a half-written clip behind.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/WavCodec.h"
#include "tools/synth/GameSounds.h"

namespace fs = std::filesystem;

namespace {

bool WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tumblewick-synth OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "tumblewick-synth: cannot create %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    for (const auto& sound : synth::AllGameSounds()) {
        const engine::PcmSound pcm = sound.make();
        const fs::path path = folder / sound.fileName;
        if (!WriteFile(path, engine::EncodeWav(pcm))) {
            std::fprintf(stderr, "tumblewick-synth: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%s: %.3f s, %d channel(s)\n", path.string().c_str(), pcm.Seconds(), pcm.channels);
    }
    return 0;
}
