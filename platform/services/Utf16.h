#pragma once
// UTF-8 to UTF-16 and back, for texts crossing into Java: JNI's own "modified UTF-8" differs from
// UTF-8 for characters outside the Basic Multilingual Plane (emoji) and for NUL, and Android's
// checked JNI aborts on a standard UTF-8 text that holds one, so texts cross as UTF-16.
// Malformed input (a stray or truncated byte sequence, an overlong form, an encoded surrogate, an
// unpaired surrogate) becomes U+FFFD; nothing is dropped silently.

#include <string>
#include <string_view>

namespace engine {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace engine
