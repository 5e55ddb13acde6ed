// The world file on the disk. A failure is one log line, and does no harm to the file or the game.
#pragma once

#include "metagame/shallowdocument.h"

/// In the working directory.
inline constexpr const char* WORLD_FILE = "savegame.xml";

/// Reads the file into an empty document. False unless it is whole and holds a world.
bool readWorldFile(ShallowDocument* document);

/// Replaces the file in one step, so that it holds either the old world or the new one. It keeps
/// its permissions, and a write-protected one is not replaced.
void writeWorldFile(const TiXmlDocument& document);
