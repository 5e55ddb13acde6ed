// The built game against the bare library doing the same work. The two take turns, so that both
// meet the same machine; "ratio" is the game's time over the library's.
#include "bench/stopwatch.h"
#include "host/convert.h"
#include "tests/support/blindhost.h"
#include "tests/support/hostprocess.h"
#include "tests/support/levelmesh.h"
#include "tests/support/scenes.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <lua.hpp>

#include <list>
#include <optional>

namespace {

/// 100,352 triangles.
constexpr int LEVEL_SQUARES = 224;
// Both sides run these frames untimed first. At the bare world's 60 frames a second they are two
// seconds.
constexpr int WARM_UP_FRAMES = 120;

/// The crown of a standing capsule is 0.84 metres high, and that of a lying one 0.25.
constexpr float MIN_CROWN_HEIGHT = 0.8f;

/// Each of the two returns the seconds that it took.
void compare(benchmark::State& state, auto game, auto bare)
{
    double gameSeconds = 0, bareSeconds = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        const double seconds = game();
        // With UseManualTime() this is the time that the benchmark reports, so the library's run
        // in the same iteration stays out of it.
        state.SetIterationTime(seconds);
        gameSeconds += seconds;
        bareSeconds += bare();
    }
    state.counters["bare_ms"] = {bareSeconds * 1000, benchmark::Counter::kAvgIterations};
    // A ratio of sums, so a long iteration weighs more than a short one: 6 s against 4 s give 1.5.
    state.counters["ratio"] = gameSeconds / bareSeconds;
}

/// The game, with that world loaded.
struct Game : GameFolder, BlindHost {
    explicit Game(const std::string& rootNode) : BlindHost("metagame")
    {
        writeFile(LEVEL_FILE, flatLevel(LEVEL_SQUARES));
        writeFile("savegame.xml", worldFile(rootNode));
        frame(SDL_SCANCODE_F6);
    }
};

/// The game's level in metres, as Bullet takes it.
struct BareLevel : btTriangleMesh {
    explicit BareLevel(Game& game)
    {
        engine::MeshData* mesh = meshOfLevel(*game.engine.assetsByFileName[LEVEL_FILE]);
        // Keeping duplicates leaves each vertex at the index that it has in the game's mesh, which
        // the corners below rely on.
        for (const Vector3f& v : std::span(mesh->vertices, mesh->vertexCount))
            findOrAddVertex(btVector3(v.x, v.y, v.z) / 100, /*removeDuplicateVertices=*/false);
        for (const auto& [corners, unused] : std::span(mesh->triangles, mesh->triangleCount))
            addTriangleIndices(corners[0], corners[1], corners[2]);
        game.engine.releaseMeshData(mesh);
    }
};

struct BareTerrain {
    explicit BareTerrain(BareLevel& level) : shape(&level, true)
    {
        // The edge search looks up neighbouring triangles through the finished shape, and the
        // shape then keeps a pointer to the map. So the map is declared first, to outlive it, and
        // the struct must not be copied or moved.
        btGenerateInternalEdgeInfo(&shape, &edges);
    }

    btTriangleInfoMap edges;
    btBvhTriangleMeshShape shape;
};

/// The hero's capsule on smooth terrain, held upright by his torques, with the game's material,
/// damping, substeps and solver iterations.
class BareWorld {
public:
    explicit BareWorld(BareLevel& level) : _terrain(level)
    {
        // Bullet has one such callback for the whole process, and calls it for contacts of bodies
        // with the flag set on the ground below. It corrects contact normals at edges between
        // triangles, on which a capsule would otherwise catch.
        gContactAddedCallback = [](btManifoldPoint& contact, const btCollisionObjectWrapper* body,
                                   int, int, const btCollisionObjectWrapper* triangle, int part,
                                   int index) {
            btAdjustInternalEdgeContacts(contact, triangle, body, part, index);
            return true;
        };
        _world.setGravity({0, -9.8f, 0});
        _world.getSolverInfo().m_numIterations = 16;
        // Overlap counts as negative distance, so with 0 a penetrating contact is pushed apart by
        // split impulses, which add nothing to the bodies' velocity.
        _world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        _world.setForceUpdateAllAabbs(false);
        _ground.setFriction(1); // Bullet multiplies it with the capsule's.
        _ground.setCollisionFlags(_ground.getCollisionFlags() |
                                  btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        _world.addRigidBody(&_ground);
    }

    void addCapsule(const btVector3& position)
    {
        constexpr btScalar MASS = 60;
        btVector3 inertia;
        _capsule.calculateLocalInertia(MASS, inertia);
        // The world keeps the body's address, which a std::list leaves alone as it grows; a vector
        // would move its elements.
        btRigidBody& body = _bodies.emplace_back(MASS, nullptr, &_capsule, inertia);
        body.translate(position);
        body.setFriction(0.35f);
        // Damping is the share of the velocity lost in a second, so these leave exp(-0.1), about
        // 0.90, of the linear and exp(-0.33), about 0.72, of the angular one.
        body.setDamping(1 - std::exp(-0.1f), 1 - std::exp(-0.33f));
        body.setFlags(0); // No gyroscopic force.
        // A capsule that stands still would fall asleep and cost almost nothing.
        body.setActivationState(DISABLE_DEACTIVATION);
        _world.addRigidBody(&body);
    }

    void frame()
    {
        for (btRigidBody& body : _bodies) {
            // A positive turn about this axis tips the capsule further, hence the minus sign
            // below. The torque grows with the square of the tilt: 10 degrees give 50 newton
            // metres. An upright capsule has no axis to normalise and gets none.
            const btVector3 axis = btVector3(0, 1, 0).cross(upOf(body));
            const btScalar degrees = btDegrees(btAcos(upOf(body).y()));
            if (!axis.fuzzyZero())
                body.applyTorque(axis.normalized() * degrees * degrees * -0.5f);
            body.applyTorque(body.getAngularVelocity() * -20);
        }
        // A frame is 1.67 substeps of 0.01 s, so Bullet does one or two and carries the rest over.
        // The torques above act through them and are then cleared.
        _world.stepSimulation(1.0f / 60, 16, 0.01f);
    }

    bool allStand() const
    {
        return std::ranges::all_of(_bodies, [](const btRigidBody& body) {
            // Half of the cylinder, 0.17, and the radius, 0.25, make 0.42 from centre to crown. A
            // standing capsule has its centre at 0.42 too, which gives 0.84.
            return (body.getCenterOfMassPosition() + upOf(body) * 0.42f).y() > MIN_CROWN_HEIGHT;
        });
    }

private:
    static btVector3 upOf(const btRigidBody& body)
    {
        return body.getWorldTransform().getBasis().getColumn(1);
    }

    BareTerrain _terrain;
    btRigidBody _ground{0, nullptr, &_terrain.shape};
    btCapsuleShape _capsule{0.25f, 0.34f};
    std::list<btRigidBody> _bodies;
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    // Declared last so that it is destroyed first, while the bodies, shapes and solver that it
    // points to are still there.
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
};

void characters(benchmark::State& state)
{
    std::vector<glm::ivec2> places;
    std::string heroes;
    for (int i = 0; i < state.range(0); ++i) {
        // Rows of 25. Number 27 stands at 2 * 317 - 4000 = -3366 and 1 * 331 - 4000 = -3669.
        const glm::ivec2 place = places.emplace_back(i % 25 * 317 - 4000, i / 25 * 331 - 4000);
        heroes += heroElement(std::to_string(i), idleElement(), place.x, place.y);
    }
    Game game(sceneElement(heroes));
    BareLevel level(game);
    BareWorld bare(level);
    for (const glm::vec2 place : places)
        bare.addCapsule(btVector3(place.x, 42, place.y) / 100);

    // The host works a pose out only when it is asked for, as drawing would.
    const auto gameFrame = [&] {
        game.frame();
        for (engine::IFrame* crown : game.engine.crowns)
            benchmark::DoNotOptimize(crown->getPosition());
    };
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        gameFrame();
        bare.frame();
    }
    compare(
        state, [&] { return secondsOf(gameFrame); },
        [&] { return secondsOf([&] { bare.frame(); }); });

    // A fallen capsule has more contacts to solve.
    const auto stands = [](engine::IFrame* crown) {
        return crown->getPosition().y / 100 > MIN_CROWN_HEIGHT;
    };
    if (!bare.allStand() || !std::ranges::all_of(game.engine.crowns, stands))
        throw std::runtime_error("A capsule has fallen, so the two sides did different work.");
}

void terrain(benchmark::State& state)
{
    Game game(sceneElement());
    BareLevel level(game);
    // The engine notes when its loading ends, and the time runs from there to the end of the
    // frame, without the loading itself.
    const auto reload = [&] {
        game.frame(SDL_SCANCODE_F6);
        return secondsSince(game.engine.endOfLastLoad);
    };
    const auto build = [&] {
        std::optional<BareTerrain> built; // Ends after the stopwatch.
        return secondsOf([&] { built.emplace(level); });
    };
    compare(state, reload, build);
}

void plots(benchmark::State& state)
{
    constexpr const char* SCRIPT = "seconds = 0 function onAct(dt) seconds = seconds + dt end";
    const ScratchFolder scripts;
    writeFile(SCRIPT_FILE, SCRIPT);

    std::string nodes;
    std::vector<lua_State*> bareStates;
    for (int i = 0; i < state.range(0); ++i) {
        nodes += plotElement(std::to_string(i), std::filesystem::absolute(SCRIPT_FILE));
        lua_State* L = bareStates.emplace_back(luaL_newstate());
        luaL_openlibs(L);
        std::ignore = luaL_dostring(L, SCRIPT);
    }
    Game game(nodeElement("Node", "root", "", nodes));

    // Each call compiles its short chunk anew before it runs onAct, so that cost is in the
    // library's time too.
    const auto bareFrame = [&] {
        for (lua_State* L : bareStates)
            std::ignore = luaL_dostring(L, "onAct(0.017);");
    };
    compare(
        state, [&] { return secondsOf([&] { game.frame(); }); },
        [&] { return secondsOf(bareFrame); });
    std::ranges::for_each(bareStates, lua_close);
}

} // namespace

BENCHMARK(characters)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(terrain)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(plots)->Arg(100)->Iterations(10'000)->UseManualTime()->Unit(benchmark::kMillisecond);
