/*
 * Pins the order in which a tree of nodes is updated, told of events and released, including the
 * cases where a node releases itself or throws while the tree is at work. Probes trace what
 * happens to them, and the tests read the receivers' names back from that trace. A release asked
 * for while its node is in use is put off until the walk no longer needs it, so the later tests
 * vary what is in progress at that moment.
 */
#include "tests/metagame/game.h"

using testing::IsEmpty;

namespace {

/// Announces its end, as the game's node classes do.
struct Announcer : Probe {
    using Probe::Probe;
    // Sends to the others only, and does so from inside a destructor, so the tree must still be
    // fit for a walk at that point.
    ~Announcer() override { notify(EVENT_NODE_DESTROYED, nullptr, false); }
};

struct ProbeAction : Action {
    ~ProbeAction() override { trace("end action"); }
    const char* getClassName() override { return "Probe"; }
    bool isEndOfAction() override { return ended; }
    void update(float dt) override { trace("act %g", dt); }
    void onEvent(Node*, int event, void*) override { trace("event %d action", event); }

    bool ended = false;
};

class Tree : public testing::Test {
protected:
    // Members are built before this body runs, so whatever their construction traced is dropped
    // too.
    Tree() { takeTrace(); }

    /// The nodes that the traced calls of one kind went to.
    static std::string receivers(const char* kind)
    {
        std::string names;
        // Keeps what follows the last space or ">", so both "idle C" and "event 7 A>C" give C.
        for (const std::string& call : takeTrace({kind}))
            names += call.substr(call.find_last_of(" >") + 1) + ' ';
        return names;
    }

    // Only the root is owned here. The raw pointers below die with it, or earlier if a test
    // releases them.
    Owned<Probe> root{new Probe("root", nullptr)};
    Probe* a = new Probe("A", root.get());
    Probe* a1 = new Probe("A1", a);
    Probe* b = new Announcer("B", root.get());
    Probe* b1 = new Probe("B1", b);
    Probe* b2 = new Probe("B2", b);
    Probe* b3 = new Probe("B3", b);
    Probe* c = new Probe("C", root.get());
};

} // namespace

TEST_F(Tree, IsUpdatedInPreOrder)
{
    root->update(0);
    EXPECT_EQ(receivers("idle"), "root A A1 B B1 B2 B3 C ");
}

TEST_F(Tree, DeliversToEveryOtherNodeOnceInAFixedOrder)
{
    // Delivery starts with the sender's descendants, then climbs: the siblings with their
    // subtrees, the parent, the parent's siblings, up to the root. The sender comes last, if at
    // all. For B2 this gives B1 B3, B, A A1 C, root, B2.
    const std::tuple<Node*, bool, const char*> cases[] = {
        {root.get(), true, "A A1 B B1 B2 B3 C root "},
        {b, false, "B1 B2 B3 A A1 C root "},
        {b2, true, "B1 B3 B A A1 C root B2 "},
        {c, false, "B B1 B2 B3 A A1 root "},
    };
    for (const auto& [sender, toSelf, order] : cases) {
        sender->notify(1, nullptr, toSelf);
        EXPECT_EQ(receivers("event"), order);
    }
}

TEST_F(Tree, AnActionRunsInPlaceOfIdlingAndHearsEventsAfterItsNode)
{
    auto* action = new ProbeAction;
    c->setAction(action);
    c->update(0.5f);
    c->sendEvent(a, 7, nullptr);
    // An action that has ended still gets this update, and the node idles in the same call. The
    // action itself lives until it is replaced.
    action->ended = true;
    c->update(1);
    c->setAction(nullptr);
    EXPECT_EQ(takeTrace(),
              (Lines{"act 0.5", "event 7 A>C", "event 7 action", "act 1", "idle C", "end action"}));
}

TEST_F(Tree, ReleasingTakesTheSubtreeAndLeavesTheSiblingsLinked)
{
    b2->release();
    a->release();
    EXPECT_EQ(receivers("end"), "B2 A A1 ");
    c->notify(1, nullptr, false);
    EXPECT_EQ(receivers("event"), "B B1 B3 root ");
}

TEST_F(Tree, ANodeThatReleasesItselfInAnUpdateGoesAfterItsFollowingSiblings)
{
    b->whenIdle = [&] { b->release(); };
    // A delivery that passes B in the meantime must leave it to the update.
    b1->whenIdle = [&] { b1->notify(1, nullptr, false); };
    root->update(0);
    EXPECT_EQ(takeTrace({"idle B", "idle C", "end"}),
              (Lines{"idle B", "idle B1", "idle B2", "idle B3", "idle C", "end B", "end B1",
                     "end B2", "end B3"}));
}

TEST_F(Tree, ANodeThatReleasesItselfInADeliveryKeepsNobodyFromTheEvent)
{
    b2->whenTold = [&](int, void*) { b2->release(); };
    c->notify(1, nullptr, false);
    // The empty kind takes every call, so the second B2 is its end. It comes after B3 was told,
    // because the walk still needed B2 to find its next sibling.
    EXPECT_EQ(receivers(""), "B B1 B2 B3 B2 A A1 root ");
    EXPECT_EQ(b1->getLastSibling(), b3);
}

TEST_F(Tree, ANestedDeliveryDoesNotUnlockANodeThatIsStillAtWork)
{
    // The first delivery locks and unlocks C inside C's own update. If that cleared the update's
    // lock as well, the release would destroy C while its handler is running.
    c->whenIdle = [&] {
        c->notify(1, nullptr, false);
        c->release();
        a->notify(2, nullptr, false);
        EXPECT_THAT(takeTrace({"end"}), IsEmpty());
    };
    root->update(0);
    EXPECT_EQ(receivers("end"), "C ");
}

TEST_F(Tree, AnExceptionLeavesNoNodeLocked)
{
    // The exception leaves through both the delivery and the update around it, so both have to
    // undo their locks.
    b2->whenIdle = [&] { b2->notify(1, nullptr, false); };
    a1->whenTold = [](int event, void*) {
        if (event == 1)
            throw ccor::Exception("trouble");
    };
    EXPECT_EQ(failureOf([&] { root->update(0); }), "trouble");

    a1->release();
    b2->release();
    root.reset();
    // A lock left behind would put off a release, but A1 and B2 end at once, before the root.
    EXPECT_EQ(receivers("end"), "A1 B2 root A B B1 B3 C ");
}
