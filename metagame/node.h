#pragma once

#include "metagame/events.h"
#include "metagame/imetagame.h"

#include <tinyxml.h>

#include <memory>
#include <string>

class Action;

/// A node of the world's tree. It owns its children and the one action that drives it.
///
/// An exception from a handler or an action passes through the tree and leaves it sound. Only the
/// depth of a tree takes stack, not the number of siblings. A node may release itself while it
/// works, but not during a delivery that started in its subtree.
class Node : public metagame::INode {
public:
    static constexpr const char* CLASS_NAME = "Node";

    /// Reads a "node" element and becomes the last child of `parent`, or a root if that is null.
    Node(TiXmlElement* element, Node* parent);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const char* getName() override { return _name.c_str(); }
    const char* getClassName() override { return CLASS_NAME; }
    void release() override;
    virtual ~Node();

    /// Called in an update that finds the node without an action, or with one that has ended.
    virtual void onIdle() {}
    virtual void onEvent(Node* /*sender*/, int /*event*/, void* /*arg*/) {}
    /// The node's own element, without its action and its children.
    virtual TiXmlElement save();

    /// One frame of this node and its following siblings, each before its subtree.
    void update(float dt);

    /// Sends an event to every other node of the tree, once: this node's subtree, its previous and
    /// then its next siblings with theirs, nearest first, and so on from the parent up to the root.
    /// With `toSelf`, this node gets it last.
    void notify(int event, void* arg, bool toSelf);

    /// Delivers an event to this node alone, and then to its action.
    void sendEvent(Node* sender, int event, void* arg);

    /// Deletes the current action and takes over the new one, which may be null.
    void setAction(Action* action);

    Node* getParent() const { return _parent; }
    Node* getFirstChild() const { return _firstChild; }
    Action* getAction() const { return _action.get(); }
    Node* getLastSibling();

    /// Appends the "save" element, which holds `saveTree`.
    void saveDocument(TiXmlDocument* document);
    /// Appends this node and its following siblings, with all that is under them, the last first.
    void saveTree(TiXmlElement* parentElement);

private:
    class Lock;
    class Walk;

    /// How an event reached a node.
    enum Direction { ORIGIN, UP, DOWN, BACKWARD, FORWARD };

    void act(float dt);
    void propagate(Direction direction, Node* sender, int event, void* arg);
    void receive(Node* sender, int event, void* arg);
    void deleteIfDue();
    void destroy();
    void unlink();

    std::string _name;
    Node* _parent = nullptr;
    Node* _firstChild = nullptr;
    Node* _prevSibling = nullptr;
    Node* _nextSibling = nullptr;
    /// Set while the node runs its action or receives an event.
    bool _locked = false;
    bool _releasePending = false;
    std::unique_ptr<Action> _action;
    /// How many updates and deliveries have come to this node and not yet gone back past it.
    int _walks = 0;
};
