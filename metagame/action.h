#pragma once

#include "foundation/core.h"
#include "metagame/node.h"

#include <tinyxml.h>

#include <string>

/// What drives a node. A concrete class is built from its node and its "action" element, and is
/// known to the world file through an `ActionRegistrar`.
class Action {
public:
    /// Makes the action that the element describes; the caller owns it. Throws `ccor::Exception`.
    static Action* create(Node* node, TiXmlElement* element);

    Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    virtual ~Action();
    virtual const char* getClassName() = 0;
    virtual bool isEndOfAction() = 0;
    /// The frame time is in seconds.
    virtual void update(float dt) = 0;
    /// Gets every event of its node, after the node itself.
    virtual void onEvent(Node* sender, int event, void* arg) = 0;
    /// An override starts from its base's element and adds its own attributes.
    virtual TiXmlElement save();

protected:
    /// An "action" element with nothing but its class.
    static TiXmlElement makeElement(const char* className);

    /// The action's node as the class that it has to be of. Throws `ccor::Exception` for another.
    template <class Needed>
    static Needed* nodeAs(Node* node, TiXmlElement* element)
    {
        if (auto* needed = dynamic_cast<Needed*>(node))
            return needed;
        throwMisplaced(node, element, Needed::CLASS_NAME);
    }

private:
    [[noreturn]] static void throwMisplaced(Node* node, TiXmlElement* element, const char* needed);
};

using ActionFactory = Action* (*)(Node* node, TiXmlElement* element);

/// Keeps a class in the action registry while it lives. A name that is taken keeps its factory.
class ActionRegistrar {
public:
    ActionRegistrar(const char* className, ActionFactory factory);
    ActionRegistrar(const ActionRegistrar&) = delete;
    ActionRegistrar& operator=(const ActionRegistrar&) = delete;
    ~ActionRegistrar();

    const char* getClassName() const { return _className.c_str(); }

private:
    std::string _className;
    bool _registered;
};
