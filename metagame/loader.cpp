/*
 * Builds a tree of nodes from a parsed world document. loadTree finds the root element and hands
 * it to loadNode, which creates the node through a table of classes and calls itself for each
 * "node" element directly below. A node's constructor links it to its parent, so the tree grows
 * from the root down and whoever owns the root owns it all.
 */
#include "metagame/loader.h"

#include "foundation/owned.h"
#include "metagame/action.h"
#include "metagame/camera.h"
#include "metagame/character.h"
#include "metagame/ixml.h"
#include "metagame/plot.h"
#include "metagame/scene.h"

#include <cassert>
#include <string_view>

namespace {

struct NodeClass {
    std::string_view name;
    Node* (*create)(TiXmlElement* element, Node* parent);
};

template <class T>
constexpr NodeClass nodeClass()
{
    return {T::CLASS_NAME,
            [](TiXmlElement* element, Node* parent) -> Node* { return new T(element, parent); }};
}

// A class can be loaded only if it is listed here.
constexpr NodeClass NODE_CLASSES[] = {nodeClass<Node>(), nodeClass<Scene>(), nodeClass<Character>(),
                                      nodeClass<Plot>(), nodeClass<Camera>()};

/// Null unless `candidate` is an element of that name.
TiXmlElement* asElement(TiXmlNode* candidate, std::string_view name)
{
    // A comment or a text may have this name as its value too; for those ToElement gives null.
    return candidate && candidate->Value() == name ? candidate->ToElement() : nullptr;
}

Node* createNode(TiXmlElement* element, Node* parent)
{
    const char* className = xml::getRequired(element, "class");
    for (const NodeClass& known : NODE_CLASSES) {
        if (known.name == className)
            return known.create(element, parent);
    }
    throw ccor::Exception("Unknown node class: \"%s\"", className);
}

} // namespace

TiXmlElement* findRootElement(TiXmlDocument* document)
{
    TiXmlElement* save = asElement(document->FirstChild(), "save");
    return save ? asElement(save->FirstChild(), "node") : nullptr;
}

Node* loadTree(TiXmlDocument* document)
{
    TiXmlElement* root = findRootElement(document);
    return root ? loadNode(root, nullptr) : nullptr;
}

Node* loadNode(TiXmlElement* element, Node* parent)
{
    assert(asElement(element, "node"));
    // If an action or a subtree throws, this owner releases the node and what already hangs below
    // it.
    Owned<Node> node(createNode(element, parent));
    for (TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        // A later "action" element replaces the action of an earlier one.
        if (TiXmlElement* action = asElement(child, "action"))
            node->setAction(Action::create(node.get(), action));
        else if (TiXmlElement* subtree = asElement(child, "node"))
            loadNode(subtree, node.get());
    }
    return node.release();
}
