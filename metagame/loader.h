// From the world file's elements to nodes. Bad data throws `ccor::Exception`, and whatever had been
// built by then is released.
#pragma once

#include "metagame/node.h"

#include <tinyxml.h>

/// The element of the root node: the document must start with a "save" element, and that with a
/// "node" element. Null for any other document.
TiXmlElement* findRootElement(TiXmlDocument* document);

/// The document's tree, which the caller owns. Null if it has no root element.
Node* loadTree(TiXmlDocument* document);

/// Builds a node with its action and its subtree as the last child of `parent`, which may be null.
Node* loadNode(TiXmlElement* element, Node* parent);
