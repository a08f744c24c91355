#pragma once
// The app-wide links and texts of the publisher. One live instance serves every scene: the first
// AppInfo created records itself and its node survives scene loads; a copy created later (when a
// scene holding one is loaded again) removes its own node at its creation step, so Instance()
// keeps the first one and its values. Put it on a root node of its own: surviving scene loads
// applies to the whole root-level tree.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AppInfo : public engine::Component {
public:
    // The live instance, or nullptr before the first creation step (and after its node is gone).
    static AppInfo* Instance() { return instance_.Get(); }

    std::string APP_NAME = "Gyre Drop";
    std::string MORE_GAME = "[More games URL]";  // a link; the placeholder is refused by the link opener
    std::string RATE_US = "[Rate us URL]";       // the store link
    std::string SHARE_TEXT = "[Share text]";

    // Records the instance or removes this second copy's node; marks the node to survive loads.
    void Awake() override;

private:
    static inline engine::Ref<AppInfo> instance_;
};
