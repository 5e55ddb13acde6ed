// Owners for objects that are given back, not deleted, by the side that uses them.
#pragma once

#include <memory>
#include <type_traits>

struct CallRelease {
    void operator()(auto* object) const { object->release(); }
};

/// Owns an object that goes back through its own `release`.
template <class T>
using Owned = std::unique_ptr<T, CallRelease>;

template <class Lender, auto giveBack>
struct GiveBackTo {
    Lender* lender = nullptr;

    template <class T>
    void operator()(T* object) const
    {
        if constexpr (std::is_invocable_v<decltype(giveBack), Lender*, T*>)
            (lender->*giveBack)(object);
        else
            (lender->*giveBack)(*object);
    }
};

/// Owns an object that goes back through an operation of another, which must outlive it. It is
/// built from both: `OwnedActor actor(scene->createActor(desc), {scene});`
template <class T, class Lender, auto giveBack>
using OwnedFrom = std::unique_ptr<T, GiveBackTo<Lender, giveBack>>;
