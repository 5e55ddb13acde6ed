#include "host/scenereader.h"

#include <assimp/DefaultIOSystem.h>
#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <new>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace host {
namespace {

// Assimp's own validation is left out: it refuses harmless oddities that exporters write.
constexpr unsigned IMPORT_STEPS = aiProcess_Triangulate | aiProcess_GenNormals |
                                  aiProcess_JoinIdenticalVertices | aiProcess_LimitBoneWeights |
                                  aiProcess_FlipUVs;

/// Assimp's own dump of a scene.
constexpr const char* TRANSFER_FORMAT = "assbin";

/// Reading a tree takes stack for every level.
constexpr int MAX_NODE_DEPTH = 1000;

// What the child may allocate: this much at first, and more for every byte of its files.
constexpr rlim_t BASE_MEMORY = 512 << 20;
constexpr rlim_t MEMORY_PER_BYTE = 256;

/// Assimp allocates whatever a count in a file asks for. This bounds the process's memory by the
/// files that Assimp opens, which need not be the first alone: glTF has its buffers beside it.
class MemoryBoundingFiles final : public Assimp::DefaultIOSystem {
public:
    MemoryBoundingFiles()
    {
        rlim_t pagesInUse = 0;
        std::ifstream("/proc/self/statm") >> pagesInUse;
        allow(pagesInUse * sysconf(_SC_PAGESIZE) + BASE_MEMORY);
    }

    Assimp::IOStream* Open(const char* path, const char* mode) override
    {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && _opened.insert(path).second)
            allow(size * MEMORY_PER_BYTE);
        return DefaultIOSystem::Open(path, mode);
    }

private:
    void allow(rlim_t bytes)
    {
        _allowed += bytes;
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = std::min(_allowed, limit.rlim_max);
        setrlimit(RLIMIT_AS, &limit);
    }

    std::set<std::string> _opened;
    rlim_t _allowed = 0;
};

/// What the child has written when it exits with this status. Any other end is a crash.
enum Answer { SCENE = 0, REASON = 3 };

[[noreturn]] void answer(int pipe, Answer kind, std::string_view bytes)
{
    std::FILE* stream = fdopen(pipe, "w");
    const bool sent = stream &&
                      std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
                      std::fflush(stream) == 0;
    _exit(sent ? kind : EXIT_FAILURE);
}

bool isSound(const aiMesh* mesh, const aiScene& scene)
{
    const auto isVertex = [&](unsigned index) { return index < mesh->mNumVertices; };
    const auto isSoundFace = [&](const aiFace& face) {
        return std::ranges::all_of(std::span(face.mIndices, face.mNumIndices), isVertex);
    };
    const auto isSoundBone = [&](const aiBone* bone) {
        return std::ranges::all_of(std::span(bone->mWeights, bone->mNumWeights), isVertex,
                                   &aiVertexWeight::mVertexId);
    };
    return mesh->HasPositions() && mesh->mMaterialIndex < scene.mNumMaterials &&
           std::ranges::all_of(std::span(mesh->mFaces, mesh->mNumFaces), isSoundFace) &&
           std::ranges::all_of(std::span(mesh->mBones, mesh->mNumBones), isSoundBone);
}

bool isSound(const aiNode* node, const aiScene& scene, int depth)
{
    const auto isSoundMesh = [&](unsigned index) {
        return index < scene.mNumMeshes && isSound(scene.mMeshes[index], scene);
    };
    const auto isSoundChild = [&](const aiNode* child) { return isSound(child, scene, depth + 1); };
    return node && depth <= MAX_NODE_DEPTH &&
           std::ranges::all_of(std::span(node->mMeshes, node->mNumMeshes), isSoundMesh) &&
           std::ranges::all_of(std::span(node->mChildren, node->mNumChildren), isSoundChild);
}

/// The host has no use for it, and Assimp crashes when it dumps metadata within metadata.
void dropMetadata(aiNode* node)
{
    delete std::exchange(node->mMetaData, nullptr);
    std::ranges::for_each(std::span(node->mChildren, node->mNumChildren), dropMetadata);
}

[[noreturn]] void runChild(const std::filesystem::path& file, int pipe) noexcept
{
    // A crash here is an answer, and should leave neither words nor a core file behind.
    const rlimit noCoreFile{0, 0};
    setrlimit(RLIMIT_CORE, &noCoreFile);
    close(STDERR_FILENO);
    // Counts that ask for more than the bound are as false as those that crash.
    std::set_new_handler([] { _exit(EXIT_FAILURE); });

    Assimp::Importer importer;
    importer.SetIOHandler(new MemoryBoundingFiles); // The importer owns it.
    // Otherwise a node with a pivot is put under helper nodes, and is no longer at the top level.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    const aiScene* scene = importer.ReadFile(file, IMPORT_STEPS);
    if (!scene)
        answer(pipe, REASON, importer.GetErrorString());
    if (!isSound(scene->mRootNode, *scene, 0))
        answer(pipe, REASON, "it has an index out of range, or its nodes nest too deeply");

    dropMetadata(scene->mRootNode);
    Assimp::Exporter exporter;
    const aiExportDataBlob* dump = exporter.ExportToBlob(scene, TRANSFER_FORMAT);
    if (!dump)
        answer(pipe, REASON, exporter.GetErrorString());
    answer(pipe, SCENE, {static_cast<const char*>(dump->data), dump->size});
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

    std::signal(SIGCHLD, SIG_DFL); // Were it ignored, there would be no exit status to wait for.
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
    const int kind = WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE;
    if (kind != SCENE)
        throw std::runtime_error(kind == REASON ? bytes : "it is damaged");
    return bytes;
}

} // namespace

std::shared_ptr<const aiScene> readScene(const std::filesystem::path& file)
{
    const std::string dump = dumpInChild(file);
    const auto importer = std::make_shared<Assimp::Importer>();
    const aiScene* scene =
        importer->ReadFileFromMemory(dump.data(), dump.size(), 0, TRANSFER_FORMAT);
    if (!scene)
        throw std::runtime_error(importer->GetErrorString());
    return {importer, scene};
}

} // namespace host
