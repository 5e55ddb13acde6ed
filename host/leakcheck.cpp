// Part of the sanitizer build only: keeps the leak check to leaks that are this project's.

#define HOOK extern "C" [[gnu::visibility("default")]]

/// No library is ever unloaded. The check runs at exit: it would take what the globals of an
/// unloaded OpenGL driver point at for leaks, and could not name an unloaded component's functions.
HOOK int dlclose(void*)
{
    return 0;
}

/// SDL opens D-Bus, which keeps a block for good.
HOOK const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

HOOK const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
