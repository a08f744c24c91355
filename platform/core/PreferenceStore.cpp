#include "platform/core/PreferenceStore.h"

#include "platform/core/DataFolder.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace engine {

std::string PreferenceStore::Serialize(const std::map<std::string, int>& values) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) out += ",";
        first = false;
        out += "\"";
        for (char ch : key) {
            if (ch == '"' || ch == '\\') {
                out += '\\';
                out += ch;
            } else if (static_cast<unsigned char>(ch) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(ch));
                out += buf;
            } else {
                out += ch;
            }
        }
        out += "\":" + std::to_string(value);
    }
    return out + "}";
}

bool PreferenceStore::Deserialize(const std::string& text, std::map<std::string, int>& values, std::string* error) {
    auto doc = JsonDocument::Parse(text, error);
    if (!doc) return false;
    const JsonNode root = doc->Root();
    if (!root.IsObject()) {
        if (error) *error = "the root is not an object";
        return false;
    }
    for (const std::string& key : root.Keys()) {
        const JsonNode v = root[key];
        if (v.IsNumber()) values[key] = v.AsInt();
    }
    return true;
}

void PreferenceStore::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    const auto text = folder_.Read(kFileName);
    if (!text) return;
    std::string error;
    if (!Deserialize(*text, values_, &error)) {
        const auto path = folder_.FilePath(kFileName);
        Log::Error("Preference file " + path.string() + " is unreadable (" + error +
                   "); keeping it as " + path.string() + ".corrupt and starting from defaults.");
        WriteTextFileAtomic(path.string() + ".corrupt", *text);
        values_.clear();
    }
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool PreferenceStore::HasKey(const std::string& key) {
    EnsureLoaded();
    return values_.count(key) != 0;
}

bool PreferenceStore::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    values_[key] = value;
    return folder_.Write(kFileName, Serialize(values_));
}

}  // namespace engine
