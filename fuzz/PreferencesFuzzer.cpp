// Fuzz target: the preference store's file reader. Whatever it accepts must come back unchanged
// through the writer and the reader again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::map<std::string, int> values;
    std::string error;
    if (!engine::PreferenceStore::Deserialize(text, values, &error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string written = engine::PreferenceStore::Serialize(values);
    std::map<std::string, int> again;
    if (!engine::PreferenceStore::Deserialize(written, again, &error) || again != values) std::abort();
    return 0;
}
