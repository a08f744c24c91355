// The WAV codec: what the synthesiser writes, the engine reads back unchanged; broken files are
// refused with a reason.
#include <gtest/gtest.h>

#include "platform/audio/WavCodec.h"

using engine::DecodeWav;
using engine::EncodeWav;
using engine::PcmSound;

namespace {

// Joins the parts without their terminating zeros. A part ends at its first zero byte, so binary
// data holding zeros can't be built this way.
std::vector<std::uint8_t> Bytes(std::initializer_list<const char*> parts) {
    std::vector<std::uint8_t> out;
    for (const char* p : parts) {
        for (; *p; ++p) out.push_back(static_cast<std::uint8_t>(*p));
    }
    return out;
}

// Overwrites four bytes in place, lowest byte first as RIFF sizes are stored: 2 becomes 2, 0, 0,
// 0. The vector must already reach at + 4.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

TEST(WavCodec, RoundTripKeepsEverySampleRateAndChannelCount) {
    for (int channels : {1, 2}) {
        PcmSound sound;
        sound.sampleRate = 22050;
        sound.channels = channels;
        // Both 16-bit extremes are in, and ten samples make whole frames either way: 10 in mono, 5
        // in stereo.
        sound.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7, 8, -9};
        const auto bytes = EncodeWav(sound);
        // A 44-byte header, then two bytes a sample: 64 here.
        ASSERT_EQ(bytes.size(), 44u + 2u * sound.samples.size());
        const auto decoded = DecodeWav(bytes);
        ASSERT_TRUE(decoded.sound) << decoded.error;
        EXPECT_EQ(decoded.sound->sampleRate, 22050);
        EXPECT_EQ(decoded.sound->channels, channels);
        EXPECT_EQ(decoded.sound->samples, sound.samples);
        // 10 samples over `channels` channels at 22050 frames per second.
        EXPECT_DOUBLE_EQ(decoded.sound->Seconds(), (10.0 / channels) / 22050.0);
    }
}

TEST(WavCodec, SkipsUnknownChunksWithTheirPaddingAndReadsEightBitSamples) {
    PcmSound sound;
    sound.sampleRate = 8000;
    sound.samples = {0};
    auto bytes = EncodeWav(sound);
    // Turn it into 8-bit and put an odd-sized "LIST" chunk (padded to even) before the data.
    bytes[34] = 8;                                          // bits per sample
    bytes[32] = 1;                                          // bytes per frame
    // The size field says 3 and leaves out the padding zero. A reader that stepped over only 3
    // bytes would look for the next chunk id one byte early.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the 12-byte RIFF header and the 24-byte format chunk end, so the old data
    // chunk moves back by 12.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    // data chunk: two 8-bit samples, 0 (most negative) and 192.
    bytes.resize(36 + list.size() + 8);
    // The size follows the four-letter chunk id, here at 36 + 12 + 4 = 52.
    PutU32(bytes, 36 + list.size() + 4, 2);
    bytes.push_back(0);
    bytes.push_back(192);
    const auto decoded = DecodeWav(bytes);
    ASSERT_TRUE(decoded.sound) << decoded.error;
    // 8-bit WAV samples are unsigned around 128: (0 - 128) * 256 = -32768 and (192 - 128) * 256 =
    // 16384.
    EXPECT_EQ(decoded.sound->samples, (std::vector<std::int16_t>{-32768, 64 * 256}));
}

TEST(WavCodec, RefusesBrokenFilesWithAReason) {
    PcmSound sound;
    sound.samples = {1, 2, 3, 4};
    const auto good = EncodeWav(sound);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "not a RIFF/WAVE file"});
    cases.push_back({"text", Bytes({"hello, this is not a sound"}), "not a RIFF/WAVE file"});
    auto truncated = good;
    // The header still declares 8 data bytes, but only 5 remain.
    truncated.resize(good.size() - 3);
    cases.push_back({"truncated data", truncated, "past the end"});
    auto compressed = good;
    compressed[20] = 2;  // format 2 (ADPCM)
    cases.push_back({"compressed", compressed, "not uncompressed PCM"});
    auto deep = good;
    deep[34] = 24;
    cases.push_back({"24-bit", deep, "24 bits"});
    auto surround = good;
    surround[22] = 6;
    cases.push_back({"six channels", surround, "channel count 6"});
    auto headerOnly = good;
    // Cuts right after the format chunk, so the header itself stays valid.
    headerOnly.resize(36);
    cases.push_back({"no data chunk", headerOnly, "no data chunk"});
    // The reason need only occur somewhere in the error, so its wording around that may change.
    for (const Case& c : cases) {
        const auto decoded = DecodeWav(c.bytes);
        EXPECT_FALSE(decoded.sound) << c.what;
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << c.what << ": " << decoded.error;
    }
}
