#pragma once

#include "tests/support/folder.h"

#include <string>

#include <sys/types.h>

/// A working directory with a copy of the demos' data and of the first world.
struct GameFolder : ScratchFolder {
    GameFolder();
};

/// The built host, started in the working directory with arguments as a shell reads them.
class HostProcess {
public:
    struct Outcome {
        /// Negative for the signal that ended it.
        int status;
        std::string output;
        std::string errors;
        long peakKilobytes;
    };

    explicit HostProcess(const std::string& arguments);
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;
    /// Kills it, if it has not been waited for.
    ~HostProcess();

    std::string outputSoFar() const;
    Outcome wait();

private:
    pid_t _process;
};
