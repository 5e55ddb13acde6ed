/*
 * Keeps the tree of nodes, updates it, carries events through it and saves it. Handlers and
 * actions may ask for any node's release in the middle of this, so deletion is put off: release
 * only marks the node, a Lock covers the node whose code is running, and a Walk counts each node
 * that a loop still needs. When a Walk ends it tries the deletion again. Locks are therefore taken
 * only inside a Walk, as in act and receive.
 */
#include "metagame/node.h"

#include "foundation/format.h"
#include "metagame/action.h"
#include "metagame/ixml.h"
#include "metagame/liveset.h"

#include <windows.h>

#include <cassert>
#include <cstring>
#include <utility>

/// Deliveries nest, so a lock ends by restoring what it found.
class Node::Lock {
public:
    // If a node's handler sends an event that comes back to the node, the inner lock finds true
    // and leaves true, so the outer one still holds.
    explicit Lock(Node& node) : _node(node), _wasLocked(std::exchange(node._locked, true)) {}
    ~Lock() { _node._locked = _wasLocked; }

private:
    Node& _node;
    const bool _wasLocked;
};

/// A way along a row of siblings. No node that it has come to is deleted while it lasts. When it
/// ends it goes back, and deletes those whose release was asked for in the meantime.
class Node::Walk {
public:
    // Every direction but BACKWARD goes forward. The first node is counted as well, which is why
    // `_length` starts at 1.
    explicit Walk(Node& first, Direction direction = FORWARD)
        : _ahead(direction == BACKWARD ? &Node::_prevSibling : &Node::_nextSibling),
          _behind(direction == BACKWARD ? &Node::_nextSibling : &Node::_prevSibling), _last(&first)
    {
        ++first._walks;
    }

    ~Walk()
    {
        for (; _length > 0; --_length) {
            // The link is read before the node can be deleted. After A, B, C the way back is C, B,
            // A, and the node it leads to is still counted and so still exists.
            Node* node = std::exchange(_last, _last->*_behind);
            --node->_walks;
            node->deleteIfDue();
        }
    }

    /// Steps on to the next sibling. Null at the end of the row.
    Node* next()
    {
        Node* node = _last->*_ahead;
        if (node) {
            // Counted before the caller sees it, so its own handler cannot delete it under the
            // loop.
            ++node->_walks;
            ++_length;
            _last = node;
        }
        return node;
    }

private:
    Node* Node::*const _ahead;
    Node* Node::*const _behind;
    Node* _last;
    int _length = 1;
};

Node::Node(TiXmlElement* element, Node* parent) : _parent(parent)
{
    assert(std::strcmp(element->Value(), "node") == 0);
    // This may throw, and then no destructor runs. It must therefore come before the node is
    // registered and linked.
    _name = xml::getRequired(element, "name");
    LiveSet<Node>::enter(this);

    if (parent && parent->_firstChild) {
        _prevSibling = parent->_firstChild->getLastSibling();
        _prevSibling->_nextSibling = this;
    } else if (parent) {
        parent->_firstChild = this;
    }
}

Node::~Node()
{
    assert(!_locked);
    setAction(nullptr);
    // Each child unlinks itself as it dies, which moves `_firstChild` on until it is null.
    while (_firstChild)
        _firstChild->destroy();
    unlink();
    LiveSet<Node>::leave(this);
}

void Node::release()
{
    _releasePending = true;
    deleteIfDue();
}

void Node::update(float dt)
{
    // Covers this node and the siblings after it, so a call on the first child updates the whole
    // row. A parent acts before its children.
    Walk walk(*this);
    for (Node* node = this; node; node = walk.next()) {
        node->act(dt);
        if (node->_firstChild)
            node->_firstChild->update(dt);
    }
}

void Node::notify(int event, void* arg, bool toSelf)
{
    // Without this, the walk in propagate could end by deleting the node before sendEvent uses it.
    const Walk stay(*this);
    propagate(ORIGIN, this, event, arg);
    if (toSelf)
        sendEvent(this, event, arg);
}

void Node::sendEvent(Node* sender, int event, void* arg)
{
    onEvent(sender, event, arg);
    // The action is looked up after onEvent, which may have changed it.
    if (_action)
        _action->onEvent(sender, event, arg);
}

void Node::setAction(Action* action)
{
    _action.reset(action);
}

Node* Node::getLastSibling()
{
    Node* last = this;
    while (last->_nextSibling)
        last = last->_nextSibling;
    return last;
}

TiXmlElement Node::save()
{
    TiXmlElement element("node");
    element.SetAttribute("class", getClassName());
    element.SetAttribute("name", getName());
    return element;
}

void Node::saveDocument(TiXmlDocument* document)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string time = formatString("%d.%d.%d %d:%d:%d", now.wDay, now.wMonth, now.wYear,
                                          now.wHour, now.wMinute, now.wSecond);

    TiXmlElement element("save");
    element.SetAttribute("time", time.c_str());
    saveTree(&element);
    document->InsertEndChild(element);
}

void Node::saveTree(TiXmlElement* parentElement)
{
    // Goes from the end of the row back to this node; siblings before it are not written.
    for (Node* node = getLastSibling(); node != _prevSibling; node = node->_prevSibling) {
        TiXmlElement element = node->save();
        if (node->_action)
            element.InsertEndChild(node->_action->save());
        if (node->_firstChild)
            node->_firstChild->saveTree(&element);
        // InsertEndChild stores a copy, so the action and the subtree must already be in the
        // element.
        parentElement->InsertEndChild(element);
    }
}

void Node::act(float dt)
{
    const Lock lock(*this);
    if (_action)
        _action->update(dt);
    // A node without an action is idle in every frame, one with an action only once that has
    // ended.
    if (!_action || _action->isEndOfAction())
        onIdle();
}

// Reaches each node once by never turning back. If R has the children A, B, C and B has the child
// D, an event from B goes to D, A, C and then R. A step UP leaves out the children, since it came
// from there.
void Node::propagate(Direction direction, Node* sender, int event, void* arg)
{
    const auto forward = [&](Node* neighbour, Direction onwards) {
        if (neighbour)
            neighbour->propagate(onwards, sender, event, arg);
    };

    Walk walk(*this, direction);
    if (direction == ORIGIN || direction == UP) {
        receive(sender, event, arg);
        // Each link is read just before its step, because the deliveries before it may have
        // changed the tree.
        if (direction == ORIGIN)
            forward(_firstChild, DOWN);
        forward(_prevSibling, BACKWARD);
        forward(_nextSibling, FORWARD);
        forward(_parent, UP);
    } else {
        for (Node* node = this; node; node = walk.next()) {
            node->receive(sender, event, arg);
            forward(node->_firstChild, DOWN);
        }
    }
}

void Node::receive(Node* sender, int event, void* arg)
{
    const Lock lock(*this);
    // The sender is passed over here; notify serves it last, if asked to.
    if (this != sender)
        sendEvent(sender, event, arg);
}

void Node::deleteIfDue()
{
    if (_releasePending && !_locked && _walks == 0)
        destroy();
}

void Node::destroy()
{
    // The destructor announces the node's end, and that delivery must not delete it once more.
    ++_walks;
    delete this;
}

void Node::unlink()
{
    if (_nextSibling)
        _nextSibling->_prevSibling = _prevSibling;
    // Without a previous sibling the node is its parent's first child, so the parent's link has to
    // move on. A root has neither.
    if (_prevSibling)
        _prevSibling->_nextSibling = _nextSibling;
    else if (_parent)
        _parent->_firstChild = _nextSibling;
}
