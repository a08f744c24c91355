/*
 * Turns saved values into compact JSON text in one pass over the value tree. Both public overloads
 * create a fresh writer, let it append to a single string and move that string out. Maps and lists
 * recurse through the two Write overloads, so deep nesting uses call stack. Keys and texts share
 * one escaping routine, which checks each non-ASCII sequence before copying it.
 */
#include "framework/Utilities.h"

#include <cstdint>
#include <string_view>

namespace Quarrytone {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is not one
// (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, truncated).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong form, so the second byte must be at least A0.
        if (lead == 0xE0) low = 0xA0;
        // ED A0 80 would be the surrogate U+D800, so the second byte stops at 9F.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 80 80 80 would be overlong, so the second byte starts at 90.
        if (lead == 0xF0) low = 0x90;
        // F4 90 80 80 would be U+110000, one past the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // This must come before the reads below, which would otherwise run past the end of a cut-off
    // sequence.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

class JsonWriter {
public:
    // The view points at a string literal, which lives as long as the program, so nothing needs to
    // own it.
    explicit JsonWriter(bool addQuoteEscapes) : quote_(addQuoteEscapes ? "\\\"" : "\"") {}

    void Write(const SaveValue& value) {
        switch (value.GetKind()) {
            case SaveValue::Kind::Map: Write(value.AsMap()); break;
            case SaveValue::Kind::List: {
                out_ += '[';
                bool first = true;
                for (const SaveValue& element : value.AsList()) {
                    if (!first) out_ += ',';
                    first = false;
                    Write(element);
                }
                out_ += ']';
                break;
            }
            case SaveValue::Kind::Text: WriteText(value.AsText()); break;
            case SaveValue::Kind::Bool: out_ += value.AsBool() ? "true" : "false"; break;
            case SaveValue::Kind::Int: out_ += std::to_string(value.AsInt()); break;
        }
    }

    void Write(const SaveRecord& record) {
        out_ += '{';
        bool first = true;
        for (const SaveRecord::Entry& entry : record) {
            if (!first) out_ += ',';
            first = false;
            WriteText(entry.key);
            out_ += ':';
            Write(entry.value);
        }
        out_ += '}';
    }

    // Moves the text out, so the writer is finished after this call.
    std::string Take() { return std::move(out_); }

private:
    void WriteText(std::string_view text) {
        out_ += quote_;
        for (std::size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x80) {
                const std::size_t length = Utf8SequenceLength(text, i);
                if (length == 0) {
                    // Only one byte is skipped, so a valid character right after a bad byte is
                    // still found. A stray 80 followed by "A" gives U+FFFD and then "A".
                    out_ += kReplacementCharacter;
                    ++i;
                } else {
                    out_.append(text.substr(i, length));
                    i += length;
                }
                continue;
            }
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\b': out_ += "\\b"; break;
                case '\f': out_ += "\\f"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                default:
                    if (c < 0x20) {
                        static constexpr char kHex[] = "0123456789abcdef";
                        out_ += "\\u00";
                        out_ += kHex[c >> 4];
                        out_ += kHex[c & 0x0F];
                    } else {
                        out_ += static_cast<char>(c);
                    }
            }
            ++i;
        }
        out_ += quote_;
    }

    std::string_view quote_;
    std::string out_;
};

}  // namespace

std::string Utilities::ConvertToJsonString(const SaveValue& value, bool addQuoteEscapes) {
    JsonWriter writer(addQuoteEscapes);
    writer.Write(value);
    return writer.Take();
}

std::string Utilities::ConvertToJsonString(const SaveRecord& record, bool addQuoteEscapes) {
    JsonWriter writer(addQuoteEscapes);
    writer.Write(record);
    return writer.Take();
}

}  // namespace Quarrytone
