/*
 * Fills an engine with services built without arguments; passing no writer, opener, back end or
 * source is what makes ShareSheet, LinkOpener, Haptics and SafeArea fall back to their built-in
 * desktop behaviour.
 */
#include "platform/services/DesktopServices.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/AdService.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/Haptics.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/SafeArea.h"
#include "platform/services/ShareSheet.h"

namespace engine {

void AddDesktopServices(Engine& engine) {
    engine.AddSystem(std::make_unique<AdService>());
    engine.AddSystem(std::make_unique<ShareSheet>());
    engine.AddSystem(std::make_unique<LinkOpener>());
    engine.AddSystem(std::make_unique<Haptics>());
    engine.AddSystem(std::make_unique<AndroidBridge>());
    engine.AddSystem(std::make_unique<SafeArea>());  // a desktop screen has no cut-out
}

}  // namespace engine
