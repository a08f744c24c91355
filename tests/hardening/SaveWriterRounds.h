#pragma once
// What round n of the save writer helper writes, shared by the helper and the power-loss test.

#include <map>
#include <string>

#include "framework/SaveRecord.h"
#include "screens/PreferenceKeys.h"

namespace hardening {

// Padding that makes each save file a few pages long, so a kill can land in the middle of a write.
inline std::string SavePadding() { return std::string(12000, 'x'); }

inline Quarrytone::SaveRecord SaveRound(int n) {
    Quarrytone::SaveRecord record;
    record.Put("value", n);
    record.Put("pad", SavePadding());
    return record;
}

// The exact save file of round n.
inline std::string SaveFileOfRound(int n) {
    return "{\"counter\":{\"value\":" + std::to_string(n) + ",\"pad\":\"" + SavePadding() + "\"}}";
}

// The preferences after round n: the padding keys the test seeds, and "_levelNum" = n.
inline std::map<std::string, int> PreferenceRound(int n) {
    std::map<std::string, int> values;
    for (int i = 0; i < 200; ++i) values["padding_key_" + std::to_string(i)] = i;
    values[Quarrytone::Tumblewick::kLevelNumPreference] = n;
    return values;
}

}  // namespace hardening
