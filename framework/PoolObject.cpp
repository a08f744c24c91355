/*
 * Passes the marker's alpha group handle through the clone map.
 */
#include "framework/PoolObject.h"

namespace Quarrytone {

void PoolObject::RemapReferences(const engine::CloneMap& map) { alphaGroup = map.Remap(alphaGroup); }

}  // namespace Quarrytone
