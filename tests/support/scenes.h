// The small worlds of the tests and the benchmarks, as the text of their files.
#pragma once

#include <string>

inline constexpr const char* LEVEL_FILE = "level.obj";
inline constexpr const char* SCRIPT_FILE = "plot.lua";

/// A flat level around the origin, of that many squares of 100 units along each side, two triangles
/// each. One more triangle, high above, gives it height.
std::string flatLevel(int squares);

std::string worldFile(const std::string& rootNode);

std::string nodeElement(const std::string& className, const std::string& name,
                        const std::string& attributes = "", const std::string& children = "");
std::string actionElement(const std::string& className, const std::string& attributes = "");

/// "scene", of `LEVEL_FILE`, with its simulation.
std::string sceneElement(const std::string& children = "");

/// An upright character of mass 60, at rest with its centre 42 units up.
std::string heroElement(const std::string& name = "hero", const std::string& action = "", int x = 0,
                        int z = 0);
std::string idleElement(const std::string& times = R"(blendTime="0" actionTime="0")");

/// "camera", at (1, 2, 3) and unturned: free, or following a character.
std::string freeCameraElement();
std::string followingCameraElement(const std::string& character = "hero");

/// With its performance.
std::string plotElement(const std::string& name = "plot", const std::string& script = SCRIPT_FILE,
                        const std::string& children = "");
