#pragma once
// Opens a link outside the app, through SDL_OpenURL (never a shell). Only http and https links
// with a host, and links of the store's own "market" scheme, are opened; anything else (the
// placeholder settings included) is refused with a warning naming the link. Reach it with
// LinkOpener::Of(engine) (nullptr when the engine has none). Tests give their own opener so no
// browser starts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class LinkOpener : public EngineSystem {
public:
    // Hands an accepted link to the system; false when that fails.
    using Opener = std::function<bool(const std::string& url)>;

    // No opener: SDL_OpenURL.
    explicit LinkOpener(Opener opener = nullptr);
    static LinkOpener* Of(Engine& engine);

    // True when the link was accepted and the system took it. Returns at once.
    bool Open(const std::string& url);

    // Whether a link may be opened: http:// or https:// with a host, or market://; no spaces or
    // control characters. Scheme letters may be of either case.
    static bool IsAllowed(std::string_view url);

    // Links handed to the opener, in order.
    const std::vector<std::string>& Opened() const { return opened_; }
    int RefusedCount() const { return refused_; }

private:
    Opener opener_;
    std::vector<std::string> opened_;
    int refused_ = 0;
};

}  // namespace engine
