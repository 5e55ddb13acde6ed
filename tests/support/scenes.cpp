/*
 * Builds world files and a level as text. nodeElement and actionElement write the markup, and the
 * more specific element functions call them with attributes and finished children, so a world is
 * put together from the inside out and worldFile wraps it last.
 */
#include "tests/support/scenes.h"

#include "foundation/format.h"

namespace {

const std::string VIEW = R"(cameraTilt="0" cameraTurn="0" cameraPos="1,2,3")";

std::string attribute(const std::string& name, const std::string& value)
{
    // The trailing space lets attributes be joined by plain addition. The value is not escaped, so
    // it must hold no quotation mark.
    return name + "=\"" + value + "\" ";
}

} // namespace

std::string flatLevel(int squares)
{
    const int row = squares + 1;
    std::string obj = "o World\n";
    for (int i = 0; i < row * row; ++i)
        obj +=
            formatString("v %d 0 %d\n", i % row * 100 - squares * 50, i / row * 100 - squares * 50);
    for (int square = 0; square < squares * squares; ++square) {
        // OBJ counts vertices from 1. With 2 squares a side a row has 3 vertices, so square 3 has
        // corner 1 + 3 + 1 = 5 and becomes the face 5 8 9 6.
        const int corner = 1 + square / squares * row + square % squares;
        obj += formatString("f %d %d %d %d\n", corner, corner + row, corner + row + 1, corner + 1);
    }
    // Negative indices count back from the newest vertex, so this face is written the same for a
    // grid of any size.
    return obj + "v 0 1000 0\nv 1 1000 0\nv 0 1000 1\nf -3 -2 -1\n";
}

std::string worldFile(const std::string& rootNode)
{
    return "<save>\n" + rootNode + "</save>";
}

std::string nodeElement(const std::string& className, const std::string& name,
                        const std::string& attributes, const std::string& children)
{
    return "<node " + attribute("class", className) + attribute("name", name) + attributes + ">\n" +
           children + "</node>\n";
}

std::string actionElement(const std::string& className, const std::string& attributes)
{
    return "<action " + attribute("class", className) + attributes + "/>\n";
}

std::string sceneElement(const std::string& children)
{
    return nodeElement("Scene", "scene", attribute("resource", LEVEL_FILE),
                       actionElement("Simulation") + children);
}

std::string heroElement(const std::string& name, const std::string& action, int x, int z)
{
    // The first three groups of four are the unturned axes, the last is the position.
    const std::string pose = formatString("1,0,0,0,0,1,0,0,0,0,1,0,%d,42,%d,1", x, z);
    return nodeElement("Character", name,
                       R"(template="Tervin" mass="60" vel="0,0,0" )" + attribute("pose", pose),
                       action);
}

std::string idleElement(const std::string& times)
{
    // The text after times starts with a space because the default times ends without one.
    return actionElement("Idle", times + R"( animSpeed="0.5" animStartTime="1" animEndTime="2")"
                                         R"( animLoopType="3" animLoopStartTime="4")");
}

std::string freeCameraElement()
{
    return nodeElement("Camera", "camera", "", actionElement("Browse", VIEW));
}

std::string followingCameraElement(const std::string& character)
{
    return nodeElement("Camera", "camera", "",
                       actionElement("ThirdPersonMode", attribute("character", character) + VIEW));
}

std::string plotElement(const std::string& name, const std::string& script,
                        const std::string& children)
{
    return nodeElement("Plot", name, attribute("resource", script),
                       actionElement("Performance") + children);
}
