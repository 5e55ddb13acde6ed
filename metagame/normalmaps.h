#pragma once

#include "foundation/engine.h"

/// An `engine::ClumpPartCallback` that gives the hero's cloth, face and hair their normal maps. It
/// knows them by their base textures. A map that cannot be loaded is logged and passed over.
engine::IClumpPart* setupNormalMaps(engine::IClumpPart* part, void* data);
