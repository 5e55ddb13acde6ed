#pragma once

#include "foundation/units.h"
#include "metagame/action.h"
#include "metagame/metagame.h"
#include "tests/support/fakehost.h"
#include "tests/support/folder.h"
#include "tests/support/scenes.h"

#include <functional>

/// A node that hands its updates and events to the test. It belongs to its parent.
struct Probe : Node {
    Probe(const char* name, Node* parent) : Probe(named(name), parent) {}
    ~Probe() override { trace("end %s", getName()); }

    void onIdle() override
    {
        trace("idle %s", getName());
        whenIdle();
    }

    void onEvent(Node* sender, int event, void* arg) override
    {
        trace("event %d %s>%s", event, sender->getName(), getName());
        whenTold(event, arg);
    }

    std::function<void()> whenIdle = [] {};
    std::function<void(int event, void* arg)> whenTold = [](int, void*) {};

private:
    Probe(TiXmlElement element, Node* parent) : Node(&element, parent) {}

    static TiXmlElement named(const char* name)
    {
        TiXmlElement element("node");
        element.SetAttribute("name", name);
        return element;
    }
};

/// The game on a fake host, in a folder of its own. Its hero is 180 units tall.
class Game : public FakeHost {
protected:
    static constexpr const char* HERO_FILE = "./res/x/tervin.x";

    Game()
    {
        level.clumps = {"Sky"};
        level.bsps = {smallWorld(), {}};
        engine.files[HERO_FILE].clumps = {"first", "second"};
        std::map<std::string, FakeFrame>& frames = heroModel().frame.children;
        frames["Root"].matrix = identity4f;
        frames["Hair"].matrix = engine.translate(identity4f, {0, 180, 0});
        frames["L_Arm_Joint"].matrix = engine.translate(identity4f, {20, 150, 0});
        writeFile(SCRIPT_FILE, "");
        start();
    }

    void start()
    {
        game.reset();
        takeTrace();
        game.reset(static_cast<Metagame*>(Metagame::create()));
        game->init(0);
    }

    /// Plays one frame with these keys down. The trace holds that frame alone afterwards.
    void frame(std::vector<int> keys = {}, float dt = 0.25f)
    {
        takeTrace();
        input.keysDown = std::move(keys);
        game->update(dt);
    }

    /// Loads a root node through the world file, which gives it a first frame of no time.
    void load(const std::string& rootNode)
    {
        writeFile("savegame.xml", worldFile(rootNode));
        frame({input::KEY_F6}, 0);
    }

    /// What F5 writes between the tags of the "save" element.
    std::string save()
    {
        frame({input::KEY_F5}, 0);
        const std::string file = readFile("savegame.xml");
        const std::size_t start = file.find('\n') + 1;
        return file.substr(start, file.rfind("</save>") - start);
    }

    Node* root() { return static_cast<Node*>(game->getRoot()); }
    FakeClump& heroModel() { return engine.files[HERO_FILE].clumps[0]; }

    const ScratchFolder folder;
    FakeAsset& level = engine.files[LEVEL_FILE];
    Owned<Metagame> game;
};
