#pragma once
// An object whose state goes into the save file. It registers with the SaveManager at its
// creation step and asks it for its record from the last run right away; the manager calls Save
// whenever it writes the file (application paused, manager destroyed). Save must be free of
// side effects.

#include <string>

#include "framework/SaveRecord.h"

namespace Quarrytone {

class ISaveable {
public:
    virtual ~ISaveable() = default;
    // The key of the object's record in the save file; unique among one manager's objects.
    virtual std::string SaveId() const = 0;
    // A new record of the object's current state.
    virtual SaveRecord Save() = 0;
};

}  // namespace Quarrytone
