/*
 * At Awake, claims the static reference if empty, or destroys a later copy's node.
 */
#include "screens/AppInfo.h"

#include "platform/core/Node.h"

void AppInfo::Awake() {
    if (!instance_) {
        instance_ = engine::Ref<AppInfo>(this);
    } else if (instance_.Get() != this) {
        GetNode()->Destroy();
    }
    GetNode()->SetKeepAcrossLoads(true);
}
