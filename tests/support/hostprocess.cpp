/*
 * Runs the built host through a shell as a child process, with its output and errors sent to files
 * in the working directory that are read back as text.
 */
#include "tests/support/hostprocess.h"

#include <csignal>
#include <utility>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string OUTPUT_FILE = "host.out";
const std::string ERROR_FILE = "host.err";

} // namespace

GameFolder::GameFolder()
{
    fs::copy(GAME_DIR "/res", "res", fs::copy_options::recursive);
    fs::copy(FIRST_WORLD, ".");
}

HostProcess::HostProcess(const std::string& arguments)
{
    // Clears what an earlier run left, so outputSoFar cannot return old output before the shell
    // has opened the file.
    writeFile(OUTPUT_FILE, "");
    // Without Mesa's shader cache, every run is a first run and leaves nothing behind.
    const std::string command = "MESA_SHADER_CACHE_DISABLE=true exec '" GAME_DIR "/host' " +
                                arguments + " >" + OUTPUT_FILE + " 2>" + ERROR_FILE;
    // exec puts the host in the shell's place, so _process is the host's own id for the kill and
    // the wait.
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    if (posix_spawnp(&_process, "sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        throw std::runtime_error("Cannot start " + command);
}

HostProcess::~HostProcess()
{
    if (_process) {
        kill(_process, SIGKILL);
        wait();
    }
}

std::string HostProcess::outputSoFar() const
{
    return readFile(OUTPUT_FILE);
}

HostProcess::Outcome HostProcess::wait()
{
    int status = 0;
    rusage usage{};
    // Zeroing _process keeps the destructor from killing and waiting again.
    wait4(std::exchange(_process, 0), &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), outputSoFar(),
            readFile(ERROR_FILE), usage.ru_maxrss};
}
