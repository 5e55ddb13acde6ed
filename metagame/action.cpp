/*
 * Builds actions by class name and keeps track of the living ones. Registrars put a factory into a
 * shared map and take it out again when they end; `create` looks up the element's class there and
 * calls the factory. An action joins the live set in its constructor and leaves it in its
 * destructor.
 */
#include "metagame/action.h"

#include "metagame/ixml.h"
#include "metagame/liveset.h"

#include <cassert>
#include <map>

namespace {

/// Built on first use, so that it is there before the first registrar, in whichever file, and
/// outlives the last.
std::map<std::string, ActionFactory>& actionRegistry()
{
    static std::map<std::string, ActionFactory> _actionRegistry;
    return _actionRegistry;
}

} // namespace

Action* Action::create(Node* node, TiXmlElement* element)
{
    const char* className = xml::getRequired(element, "class");
    const auto actionEntryI = actionRegistry().find(className);
    if (actionEntryI == actionRegistry().end()) {
        throw ccor::Exception("Unknown action class: \"%s\" in %s \"%s\"", className,
                              node->getClassName(), node->getName());
    }
    return actionEntryI->second(node, element);
}

Action::Action()
{
    LiveSet<Action>::enter(this);
}

Action::~Action()
{
    LiveSet<Action>::leave(this);
}

TiXmlElement Action::save()
{
    // The virtual call puts the derived class's name into the element, the one that `create` looks
    // up on loading.
    return makeElement(getClassName());
}

TiXmlElement Action::makeElement(const char* className)
{
    TiXmlElement element("action");
    element.SetAttribute("class", className);
    return element;
}

void Action::throwMisplaced(Node* node, TiXmlElement* element, const char* needed)
{
    throw ccor::Exception("%s belongs in a %s node, not in %s \"%s\"",
                          xml::describe(element).c_str(), needed, node->getClassName(),
                          node->getName());
}

// `emplace` leaves an existing entry alone and reports false, so a second registrar of a name owns
// no entry.
ActionRegistrar::ActionRegistrar(const char* className, ActionFactory factory)
    : _className(className), _registered(actionRegistry().emplace(className, factory).second)
{
}

ActionRegistrar::~ActionRegistrar()
{
    // Erasing here would take away the entry of the registrar that came first.
    if (!_registered)
        return;
    const auto actionEntryI = actionRegistry().find(_className);
    assert(actionEntryI != actionRegistry().end());
    actionRegistry().erase(actionEntryI);
}
