/*
 * Returns the two folders given by build macros, or none unless both are defined.
 */
#include "platform/core/DevelopmentContent.h"

namespace engine {

std::vector<std::filesystem::path> DevelopmentContentFolders() {
#if defined(TW_SOURCE_CONTENT_DIR) && defined(TW_GENERATED_CONTENT_DIR)
    return {TW_SOURCE_CONTENT_DIR, TW_GENERATED_CONTENT_DIR};
#else
    return {};
#endif
}

}  // namespace engine
