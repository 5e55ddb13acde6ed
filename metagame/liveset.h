#pragma once

#include <unordered_set>

/// The addresses of all objects of class `T` that exist, against which a script's handles are
/// checked. `T` enters in its constructor and leaves as its destructor's last step.
template <class T>
class LiveSet {
public:
    static void enter(T* object) { addresses().insert(object); }
    static void leave(T* object) { addresses().erase(object); }

    /// The object at that address, or null if there is none.
    static T* find(void* address)
    {
        return addresses().contains(address) ? static_cast<T*>(address) : nullptr;
    }

private:
    static std::unordered_set<void*>& addresses()
    {
        static std::unordered_set<void*> addresses;
        return addresses;
    }
};
