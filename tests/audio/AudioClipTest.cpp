// Loading clips: found through the content folders, errors name the path; the audio system's
// kept clips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

// Creates the parent folder first, because an ofstream does not create missing folders and would
// fail silently here; binary mode keeps the bytes unchanged on every platform.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Points the content locator at a temporary folder for one test.
class ContentFolder {
public:
    // The variable belongs to the whole process, so keep one ContentFolder alive at a time: the
    // destructor removes the value and does not put back an earlier one.
    ContentFolder() { setenv("TUMBLEWICK_CONTENT_DIR", dir.Path().c_str(), 1); }
    ~ContentFolder() { unsetenv("TUMBLEWICK_CONTENT_DIR"); }
    std::filesystem::path Path() const { return dir.Path(); }

private:
    testsupport::TempDir dir;
};

}  // namespace

TEST(AudioClip, LoadsAWavFromTheContentFoldersWithItsLengthAndName) {
    ContentFolder content;
    engine::PcmSound sound;
    sound.sampleRate = 44100;
    sound.channels = 2;
    // Samples count both channels: 22050 values / 2 channels = 11025 frames, and 11025 / 44100 =
    // 0.25 s. Without the factor 2 the clip would last 0.125 s.
    sound.samples.assign(2 * 11025, 100);  // 11025 frames = 0.25 s
    WriteBytes(content.Path() / "sounds" / "pop.wav", engine::EncodeWav(sound));

    auto clip = engine::AudioClip::Load("sounds/pop.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "pop");
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(), 11025u);
}

TEST(AudioClip, MissingOrBrokenFilesLogAnErrorNamingThePath) {
    ContentFolder content;
    // Six bytes end inside the size field after the RIFF tag, so the file is found but cannot be
    // parsed.
    WriteBytes(content.Path() / "sounds" / "broken.wav", {'R', 'I', 'F', 'F', 0, 0});
    engine::LogCapture log;

    EXPECT_FALSE(engine::AudioClip::Load("sounds/nowhere.wav"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "sounds/nowhere.wav"), 1);

    EXPECT_FALSE(engine::AudioClip::Load("sounds/broken.wav"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "broken.wav"), 1);
    EXPECT_TRUE(log.Contains("not a readable WAV file"));
}

// No ContentFolder here, so the lookup runs without the override the other tests set.
TEST(AudioClip, SynthesisedGameSoundsAreFoundByTheirContentPaths) {
    for (const char* id : {"ball-out", "level-complete", "music", "button-click"}) {
        auto clip = engine::AudioClip::Load(std::string("sounds/") + id + ".wav");
        ASSERT_TRUE(clip) << id;
        EXPECT_EQ(clip->Name(), id);
        EXPECT_GT(clip->Length(), 0.01f) << id;
    }
}

// Low memory: the kept clips that nothing holds any more go (a scene that is over used them); a
// clip a sound still has stays, and a forgotten one loads again when asked.
TEST(AudioClip, LowMemoryForgetsOnlyTheKeptClipsNothingElseHolds) {
    testsupport::TempDir dir;
    engine::Engine engine{engine::EngineSettings{.dataFolder = dir.Path().string()}};
    engine::AudioSystem* audio = engine.AddSystem(engine::AudioSystem::CreateSilent());
    std::shared_ptr<engine::AudioClip> held = audio->LoadClip("sounds/ball-out.wav");
    ASSERT_TRUE(held);
    ASSERT_TRUE(audio->LoadClip("sounds/music.wav"));
    ASSERT_EQ(audio->CachedClipCount(), 2u);

    engine.ReleaseCaches();
    EXPECT_EQ(audio->CachedClipCount(), 1u);
    EXPECT_EQ(audio->LoadClip("sounds/ball-out.wav"), held);
    EXPECT_TRUE(audio->LoadClip("sounds/music.wav"));
    EXPECT_EQ(audio->CachedClipCount(), 2u);
}
