/*
 * Converts between PcmSound and the bytes of a WAV file, building and reading each number byte by
 * byte so the host's byte order does not matter. Encoding writes one fixed 44-byte header and then
 * the samples. Decoding walks the chunks in order, remembers the format and returns at the first
 * data chunk, or gives a reason through Fail.
 */
#include "platform/audio/WavCodec.h"

#include <cstring>

namespace engine {

namespace {

// Low byte first, as WAV requires: 0x1234 is written as 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::uint32_t GetU16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8); }
std::uint32_t GetU32(const std::uint8_t* p) { return GetU16(p) | (GetU16(p + 2) << 16); }

WavDecodeResult Fail(std::string why) {
    WavDecodeResult r;
    r.error = std::move(why);
    return r;
}

}  // namespace

// Does not validate the sound: the channel count and rate go into the header as they are.
std::vector<std::uint8_t> EncodeWav(const PcmSound& sound) {
    const std::uint32_t channels = static_cast<std::uint32_t>(sound.channels);
    const std::uint32_t rate = static_cast<std::uint32_t>(sound.sampleRate);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field: 44 - 8 = 36, plus the data.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, channels);
    PutU32(out, rate);
    // 44100 Hz stereo gives 176400 here and 4 for the frame size below.
    PutU32(out, rate * channels * 2);  // bytes per second
    PutU16(out, channels * 2);         // bytes per frame
    PutU16(out, 16);                   // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // The cast keeps the bit pattern, so -1 is written as FF FF. Two bytes per sample keep the
    // data even, so no padding follows.
    for (std::int16_t s : sound.samples) PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

WavDecodeResult DecodeWav(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    const std::uint8_t* b = bytes.data();
    // The size test comes first so the comparisons stay inside the buffer. The RIFF size field is
    // not checked.
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return Fail("not a RIFF/WAVE file");

    bool haveFormat = false;
    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    std::size_t pos = 12;
    // Fewer than 8 bytes left cannot hold a chunk header and end the walk.
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = b + pos;
        const std::uint32_t chunkSize = GetU32(chunk + 4);
        const std::size_t body = pos + 8;
        // Compares with the bytes left rather than adding to pos, so a huge chunkSize cannot wrap
        // around. The loop condition ensures body <= size.
        if (chunkSize > size - body) return Fail("chunk runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below reach up to byte 15 of the body.
            if (chunkSize < 16) return Fail("format chunk too short");
            format = GetU16(b + body);
            channels = GetU16(b + body + 2);
            rate = GetU32(b + body + 4);
            bits = GetU16(b + body + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail("data chunk before the format chunk");
            // 0xFFFE (extensible) carries plain PCM as well when the bit depth is one we read.
            if (format != 1 && format != 0xFFFE) return Fail("not uncompressed PCM (format " + std::to_string(format) + ")");
            if (channels != 1 && channels != 2) return Fail("unsupported channel count " + std::to_string(channels));
            if (bits != 8 && bits != 16) return Fail("unsupported sample size of " + std::to_string(bits) + " bits");
            if (rate == 0 || rate > 384000) return Fail("bad sample rate " + std::to_string(rate));
            PcmSound sound;
            sound.sampleRate = static_cast<int>(rate);
            sound.channels = static_cast<int>(channels);
            const std::size_t frameBytes = channels * bits / 8;
            // Integer division drops an incomplete last frame: 10 bytes of 4-byte frames give 2
            // frames.
            const std::size_t frames = chunkSize / frameBytes;
            sound.samples.resize(frames * channels);
            const std::uint8_t* data = b + body;
            for (std::size_t i = 0; i < sound.samples.size(); ++i) {
                if (bits == 16) {
                    sound.samples[i] = static_cast<std::int16_t>(GetU16(data + 2 * i));
                } else {
                    // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0
                    // and 255 becomes 32512.
                    sound.samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
                }
            }
            WavDecodeResult r;
            r.sound = std::move(sound);
            return r;
        }
        // A 5-byte body at 20 puts the next chunk at 26. If the padding byte is absent at the end
        // of the file, pos passes size and the loop ends.
        pos = body + chunkSize + (chunkSize & 1u);  // chunks are padded to an even size
    }
    return Fail(haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace engine
