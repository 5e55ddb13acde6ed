#include "host/scenereader.h"

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <span>
#include <string>
#include <system_error>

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

[[noreturn]] void runChild(const std::filesystem::path& file, int pipe) noexcept
{
    // A crash here is an answer, and should leave neither words nor a core file behind.
    const rlimit noCoreFile{0, 0};
    setrlimit(RLIMIT_CORE, &noCoreFile);
    close(STDERR_FILENO);

    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(file, IMPORT_STEPS);
    if (!scene)
        answer(pipe, REASON, importer.GetErrorString());
    if (!isSound(scene->mRootNode, *scene, 0))
        answer(pipe, REASON, "it has an index out of range, or its nodes nest too deeply");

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
