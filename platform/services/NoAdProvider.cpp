/*
 * Logs that advertisements are absent; there is nothing else to start.
 */
#include "platform/services/NoAdProvider.h"

#include "platform/core/Log.h"

namespace engine {

void NoAdProvider::Initialize() { Log::Info("[AdService] No ad SDK in this build: advertisements are not shown."); }

}  // namespace engine
