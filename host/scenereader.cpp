#include "host/scenereader.h"

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstdio>
#include <string>
#include <system_error>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace host {
namespace {

constexpr unsigned IMPORT_STEPS = aiProcess_ValidateDataStructure | aiProcess_Triangulate |
                                  aiProcess_GenNormals | aiProcess_JoinIdenticalVertices |
                                  aiProcess_LimitBoneWeights | aiProcess_FlipUVs;

/// Assimp's own dump of a scene.
constexpr const char* TRANSFER_FORMAT = "assbin";

/// What the child has written when it exits with this status. Any other end is a crash.
enum Answer { SCENE = 0, REASON = 3 };

[[noreturn]] void answer(int pipe, Answer kind, const void* bytes, std::size_t size)
{
    std::FILE* stream = fdopen(pipe, "w");
    const bool sent =
        stream && std::fwrite(bytes, 1, size, stream) == size && std::fflush(stream) == 0;
    _exit(sent ? kind : EXIT_FAILURE);
}

[[noreturn]] void runChild(const std::filesystem::path& file, int pipe) noexcept
{
    // A crash here is an answer, and should leave neither words nor a core file behind.
    const rlimit noCoreFile{0, 0};
    setrlimit(RLIMIT_CORE, &noCoreFile);
    close(STDERR_FILENO);

    Assimp::Importer importer;
    Assimp::Exporter exporter;
    const aiScene* scene = importer.ReadFile(file, IMPORT_STEPS);
    if (const aiExportDataBlob* dump =
            scene ? exporter.ExportToBlob(scene, TRANSFER_FORMAT) : nullptr)
        answer(pipe, SCENE, dump->data, dump->size);

    const std::string reason = scene ? exporter.GetErrorString() : importer.GetErrorString();
    answer(pipe, REASON, reason.data(), reason.size());
}

std::string readToEnd(int pipe)
{
    std::string bytes;
    char block[1 << 16];
    for (ssize_t size; (size = TEMP_FAILURE_RETRY(read(pipe, block, sizeof block))) > 0;)
        bytes.append(block, size);
    return bytes;
}

std::string dumpInChild(const std::filesystem::path& file)
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::system_error(errno, std::generic_category());
    const auto [readEnd, writeEnd] = ends;

    const pid_t child = fork();
    if (child == 0) {
        close(readEnd);
        runChild(file, writeEnd);
    }
    close(writeEnd);
    const std::string bytes = readToEnd(readEnd);
    close(readEnd);

    int status = 0;
    if (child < 0 || TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) < 0)
        throw std::system_error(errno, std::generic_category());
    if (WIFEXITED(status) && WEXITSTATUS(status) == SCENE)
        return bytes;
    throw std::runtime_error(WIFEXITED(status) && WEXITSTATUS(status) == REASON ? bytes
                                                                                : "it is damaged");
}

} // namespace

std::shared_ptr<const aiScene> readScene(const std::filesystem::path& file)
{
    const std::string dump = dumpInChild(file);
    const auto importer = std::make_shared<Assimp::Importer>();
    const aiScene* scene = importer->ReadFileFromMemory(
        dump.data(), dump.size(), aiProcess_ValidateDataStructure, TRANSFER_FORMAT);
    if (!scene)
        throw std::runtime_error(importer->GetErrorString());
    return {importer, scene};
}

} // namespace host
