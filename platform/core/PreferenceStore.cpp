/*
 * Keeps integer preferences in a map that is filled from a JSON file on first access and written
 * back whole on each change. The accessors go through EnsureLoaded, which reads the file, or moves
 * an unusable one aside and logs why. After that, reads are answered from memory until Reload.
 */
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
    // Set before reading, so a missing or bad file is not tried again on later calls until Reload
    // clears the flag.
    loaded_ = true;
    values_.clear();
    folder_.Claim();  // before the first look, so that only the folder's owner moves a bad file aside
    const BoundedRead read = folder_.ReadFile(kFileName);
    if (read.outcome == BoundedRead::Outcome::Missing) return;
    std::string problem = read.problem;
    if (read.outcome == BoundedRead::Outcome::Read) {
        std::string error;
        if (Deserialize(read.text, values_, &error)) return;
        problem = "it is not a JSON object (" + error + ")";
        values_.clear();
    }
    // Done before SetInt can write under the same file name.
    const DataFolder::Aside aside = folder_.SetAside(kFileName);
    Log::Error("[PreferenceStore] The preference file " + folder_.FilePath(kFileName).string() + " cannot be used: " +
               problem + "; " + aside.Account() + ". Starting from the defaults.");
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    // Uses find rather than operator[], which would insert the missing key and let the next SetInt
    // save it.
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool PreferenceStore::HasKey(const std::string& key) {
    EnsureLoaded();
    return values_.count(key) != 0;
}

bool PreferenceStore::SetInt(const std::string& key, int value) {
    // Loading comes first because the whole map is written; otherwise the keys already in the file
    // would be dropped.
    EnsureLoaded();
    values_[key] = value;
    return folder_.Write(kFileName, Serialize(values_));
}

}  // namespace engine
