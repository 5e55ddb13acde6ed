/*
 * Turns a scene read by Assimp into an asset: sectors with their vertices baked into world space,
 * and clumps with a rig, an animation and skinned parts. The file is read first, then a builder
 * makes a shader for each material and walks the nodes. For a clump the joints are gathered before
 * anything else, because the animation and the bones find theirs by name in the finished rig. The
 * scene has to outlive the builder, which only refers to it.
 */
#include "host/importer.h"

#include "host/scenereader.h"

#include <assimp/scene.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <map>
#include <span>

namespace fs = std::filesystem;

namespace host {
namespace {

/// For a file that does not say.
constexpr double DEFAULT_TICKS_PER_SECOND = 25;

const glm::mat4 IDENTITY(1);

glm::vec3 toGlm(const aiVector3D& v)
{
    return {v.x, v.y, v.z};
}

glm::quat toGlm(const aiQuaternion& q)
{
    return {q.w, q.x, q.y, q.z};
}

// Assimp stores matrices row by row and glm column by column.
glm::mat4 toGlm(const aiMatrix4x4& m)
{
    return glm::transpose(glm::make_mat4(&m.a1));
}

// Multiplies from the root down; the null parent above the root ends the recursion.
glm::mat4 worldMatrixOf(const aiNode* node)
{
    return node ? worldMatrixOf(node->mParent) * toGlm(node->mTransformation) : IDENTITY;
}

std::span<aiNode* const> childrenOf(const aiNode& node)
{
    return {node.mChildren, node.mNumChildren};
}

bool isWorld(const aiNode* node)
{
    return node->mName.C_Str() == std::string_view(WORLD_NODE);
}

// With several joints of one name, the first one wins.
std::optional<std::size_t> findJoint(const Rig& rig, const aiString& name)
{
    const auto joint = std::ranges::find(rig.joints, name.C_Str(), &Rig::Joint::name);
    if (joint == rig.joints.end())
        return std::nullopt;
    return joint - rig.joints.begin();
}

// ---- Meshes -----------------------------------------------------------------

std::vector<Vertex> readVertices(const aiMesh& mesh, const glm::mat4& transform)
{
    // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly:
    // doubling x halves the x of a normal. Their length may change, which the shader makes good.
    const glm::mat3 normalTransform = glm::inverseTranspose(glm::mat3(transform));
    std::vector<Vertex> vertices(mesh.mNumVertices);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = transform * glm::vec4(toGlm(mesh.mVertices[i]), 1);
        if (mesh.HasNormals())
            vertices[i].normal = normalTransform * toGlm(mesh.mNormals[i]);
        if (mesh.HasTextureCoords(0))
            vertices[i].uv = toGlm(mesh.mTextureCoords[0][i]);
        if (mesh.HasVertexColors(0))
            vertices[i].tint = glm::make_vec3(&mesh.mColors[0][i].r);
    }
    return vertices;
}

/// Passes over points and lines.
std::vector<glm::uvec3> readTriangles(const aiMesh& mesh, const glm::mat4& transform)
{
    // A mirroring transform turns triangles inside out, so the last two corners are swapped: 0, 1,
    // 2 becomes 0, 2, 1.
    const bool mirrored = glm::determinant(transform) < 0;
    std::vector<glm::uvec3> triangles;
    for (const aiFace& face : std::span(mesh.mFaces, mesh.mNumFaces)) {
        if (face.mNumIndices == 3)
            triangles.emplace_back(face.mIndices[0], face.mIndices[mirrored ? 2 : 1],
                                   face.mIndices[mirrored ? 1 : 2]);
    }
    return triangles;
}

/// Hands the vertices over to the mesh's bones, which it adds to `bindings`. A vertex of no bone
/// stays with the first binding.
void bindBones(const aiMesh& mesh, const Rig& rig, std::vector<Vertex>& vertices,
               std::vector<Part::Binding>& bindings)
{
    // How many of its four slots each vertex has filled; influences beyond the fourth are left
    // out.
    std::vector<int> boneCounts(vertices.size());
    for (const aiBone* bone : std::span(mesh.mBones, mesh.mNumBones)) {
        const std::optional<std::size_t> frame = findJoint(rig, bone->mName);
        if (!frame)
            continue;
        for (const aiVertexWeight& weight : std::span(bone->mWeights, bone->mNumWeights)) {
            int& slot = boneCounts[weight.mVertexId];
            if (weight.mWeight > 0 && slot < glm::vec4::length()) {
                // The index counts bindings, not the rig's joints. It is the place that the push
                // after this loop gives the bone, and at least 1, as the caller has put the mesh's
                // own joint at 0.
                vertices[weight.mVertexId].joints[slot] = static_cast<int>(bindings.size());
                vertices[weight.mVertexId].weights[slot++] = weight.mWeight;
            }
        }
        bindings.push_back({*frame, toGlm(bone->mOffsetMatrix)});
    }
    // The vertex stage adds the weighted matrices without dividing, so the weights must sum to 1
    // even where some were left out: 0.5 and 0.3 become 0.625 and 0.375.
    for (Vertex& vertex : vertices)
        vertex.weights /= glm::dot(vertex.weights, glm::vec4(1));
}

// ---- Animation --------------------------------------------------------------

template <class T, class Key>
Keys<T> readKeys(const Key* first, unsigned count, double ticksPerSecond, const T& atRest)
{
    // A single key at the rest value stands in, so that a list of keys is never empty.
    if (count == 0)
        return {{0}, {atRest}};
    Keys<T> keys;
    for (const Key& key : std::span(first, count)) {
        // Ticks become seconds: tick 50 at 25 a second is 2.
        keys.times.push_back(static_cast<float>(key.mTime / ticksPerSecond));
        keys.values.push_back(toGlm(key.mValue));
    }
    return keys;
}

Placement placementOf(const aiNode& node)
{
    aiVector3D scale, position;
    aiQuaternion rotation;
    node.mTransformation.Decompose(scale, rotation, position);
    return {toGlm(position), toGlm(rotation), toGlm(scale)};
}

/// The channels of the file's first animation that move the rig.
Animation readAnimation(const aiScene& scene, const Rig& rig)
{
    if (!scene.HasAnimations())
        return {};
    const aiAnimation& source = *scene.mAnimations[0];
    const double rate =
        source.mTicksPerSecond > 0 ? source.mTicksPerSecond : DEFAULT_TICKS_PER_SECOND;

    Animation animation{static_cast<float>(source.mDuration / rate), {}};
    for (const aiNodeAnim* keys : std::span(source.mChannels, source.mNumChannels)) {
        // A world's clump has only its own nodes in its rig, so the channels of other clumps drop
        // out here.
        const std::optional<std::size_t> frame = findJoint(rig, keys->mNodeName);
        const aiNode* node = scene.mRootNode->FindNode(keys->mNodeName);
        if (!frame || !node)
            continue;
        const Placement rest = placementOf(*node);
        animation.channels.push_back(
            {*frame, rest,
             readKeys(keys->mPositionKeys, keys->mNumPositionKeys, rate, rest.position),
             readKeys(keys->mRotationKeys, keys->mNumRotationKeys, rate, rest.rotation),
             readKeys(keys->mScalingKeys, keys->mNumScalingKeys, rate, rest.scale)});
    }
    return animation;
}

// ---- Assets -----------------------------------------------------------------

class AssetBuilder {
public:
    // Shaders are made in the order of the scene's materials, so a mesh's material index picks its
    // shader.
    AssetBuilder(const aiScene& scene, fs::path file, Canvas& canvas, TextureLibrary& textures)
        : _scene(scene), _file(std::move(file)), _canvas(canvas), _textures(textures)
    {
        for (const aiMaterial* material : std::span(scene.mMaterials, scene.mNumMaterials))
            _shaders.emplace_back(readColours(*material), loadBaseTexture(*material));
    }

    std::unique_ptr<Asset> buildWorld()
    {
        auto asset = std::make_unique<Asset>(_file);
        for (const aiNode* node : topLevelNodes()) {
            // Only the first such node becomes the BSP; a second one would be a clump.
            if (isWorld(node) && !asset->bsp) {
                addSectors(*node, asset->bsp.emplace(_canvas));
            } else {
                const std::shared_ptr<Model> model = buildModel(*node, {});
                // The nodes above the clump are not in its rig, so its first joint takes on their
                // transforms as well.
                model->rig.joints.front().atRest = worldMatrixOf(node);
                asset->clumps.emplace_back(node->mName.C_Str(), model);
            }
        }
        return asset;
    }

    /// The clump gets a root frame above the file's own, which no animation moves.
    std::unique_ptr<Asset> buildFigure()
    {
        auto asset = std::make_unique<Asset>(_file);
        // The first joint of a rig has itself, joint 0, as its parent, here as in addJoints.
        const Rig root{{{"", 0, IDENTITY}}, {}};
        asset->clumps.emplace_back(_file.stem(), buildModel(*_scene.mRootNode, root));
        return asset;
    }

private:
    /// A mesh and the joint that it hangs on.
    using HungMesh = std::pair<const aiMesh*, std::size_t>;

    /// Assimp makes a file's only top-level node the root, and invents one above several.
    std::span<aiNode* const> topLevelNodes() const
    {
        const aiNode& root = *_scene.mRootNode;
        const std::string name = root.mName.C_Str();
        const bool invented = name == "$dummy_root" || name == "ROOT" || name == _file.filename();
        // An invented root is passed over unless it carries meshes, which would be lost. A child
        // named as the world settles it whatever the root is called.
        if ((invented && root.mNumMeshes == 0) || std::ranges::any_of(childrenOf(root), isWorld))
            return childrenOf(root);
        return {&_scene.mRootNode, 1};
    }

    void addSectors(const aiNode& node, Bsp& bsp)
    {
        // Sectors have no joints to move them, so the node's place goes into the vertices. Each
        // child works out its own from the root again.
        const glm::mat4 toWorld = worldMatrixOf(&node);
        for (const unsigned index : std::span(node.mMeshes, node.mNumMeshes)) {
            const aiMesh& mesh = *_scene.mMeshes[index];
            if (mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE)
                bsp.addSector({_canvas, readVertices(mesh, toWorld), readTriangles(mesh, toWorld),
                               _shaders[mesh.mMaterialIndex]});
        }
        for (const aiNode* child : childrenOf(node))
            addSectors(*child, bsp);
    }

    /// `top` goes under the first joint of `rig`, or becomes the first if there is none.
    std::shared_ptr<Model> buildModel(const aiNode& top, Rig rig)
    {
        std::vector<HungMesh> meshes;
        addJoints(top, 0, rig, meshes);
        rig.animation = readAnimation(_scene, rig);

        std::vector<Part> parts;
        for (const auto& [mesh, joint] : meshes) {
            std::vector<Vertex> vertices = readVertices(*mesh, IDENTITY);
            // Vertices stay in the mesh's own space, and binding 0 moves them with the joint that
            // the mesh hangs on. A mesh without bones needs no more.
            std::vector<Part::Binding> bindings{{joint, IDENTITY}};
            bindBones(*mesh, rig, vertices, bindings);
            parts.emplace_back(Geometry(_canvas, vertices, readTriangles(*mesh, IDENTITY),
                                        _shaders[mesh->mMaterialIndex]),
                               std::move(bindings));
        }
        return std::make_shared<Model>(Model{std::move(rig), std::move(parts)});
    }

    void addJoints(const aiNode& node, std::size_t parent, Rig& rig, std::vector<HungMesh>& meshes)
    {
        // Taken before the push, this is the new joint's index. The walk adds a parent before its
        // children, so below the first joint a parent's index is the lower one.
        const std::size_t joint = rig.joints.size();
        rig.joints.push_back({node.mName.C_Str(), parent, toGlm(node.mTransformation)});
        for (const unsigned index : std::span(node.mMeshes, node.mNumMeshes))
            meshes.emplace_back(_scene.mMeshes[index], joint);
        for (const aiNode* child : childrenOf(node))
            addJoints(*child, joint, rig, meshes);
    }

    static Canvas::Surface readColours(const aiMaterial& material)
    {
        // Get leaves its argument alone when the material lacks the key, so these are the
        // defaults: white, with no glow and no highlight.
        aiColor3D diffuse(1), emissive, specular;
        float shininess = 0;
        material.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse);
        material.Get(AI_MATKEY_COLOR_EMISSIVE, emissive);
        material.Get(AI_MATKEY_COLOR_SPECULAR, specular);
        material.Get(AI_MATKEY_SHININESS, shininess);
        // Without shininess a black specular colour switches the highlight off, as an exponent of
        // 1 alone would spread it widely.
        return {.colour = glm::make_vec3(&diffuse.r),
                .glow = glm::make_vec3(&emissive.r),
                .specularColour = shininess > 0 ? glm::make_vec3(&specular.r) : glm::vec3(0),
                .specularExponent = std::max(shininess, 1.0f)};
    }

    /// Tries each file once, however many materials name it. Embedded textures are passed over.
    Texture* loadBaseTexture(const aiMaterial& material)
    {
        // Assimp writes an embedded texture's name as a star and a number.
        aiString written;
        if (material.GetTexture(aiTextureType_DIFFUSE, 0, &written) != aiReturn_SUCCESS ||
            written.data[0] == '*')
            return nullptr;
        // The entry starts as null and stays so if loading fails, so a missing file is not tried
        // again for the next material.
        const auto [entry, isNew] = _texturesByName.try_emplace(written.C_Str());
        if (isNew)
            entry->second = _textures.load(locateTexture(entry->first));
        return entry->second;
    }

    /// Where the material says, seen from the asset's folder, or else in "textures" there:
    /// exporters like to write the paths of the artist's own machine.
    fs::path locateTexture(std::string name) const
    {
        // On Linux a backslash is no separator: C:\art\wall.png has to become C:/art/wall.png
        // before its last part, wall.png, can be looked for in "textures".
        std::ranges::replace(name, '\\', '/');
        const fs::path asWritten = _file.parent_path() / name;
        const fs::path inTextures = _file.parent_path() / "textures" / asWritten.filename();
        std::error_code unused;
        // If neither exists, the path as written goes on, so that the error names what the
        // material asked for.
        return !fs::exists(asWritten, unused) && fs::exists(inTextures, unused) ? inTextures
                                                                                : asWritten;
    }

    const aiScene& _scene;
    const fs::path _file;
    Canvas& _canvas;
    TextureLibrary& _textures;
    std::map<std::string, Texture*> _texturesByName;
    /// One for each material; every geometry gets a copy.
    std::vector<Shader> _shaders;
};

} // namespace

std::unique_ptr<Asset> importAsset(int kind, const fs::path& file, Canvas& canvas,
                                   TextureLibrary& textures,
                                   const std::function<void(float)>& reportProgress)
{
    if (kind != engine::ASSET_WORLD && kind != engine::ASSET_MODEL)
        throw std::runtime_error("there are no assets of kind " + std::to_string(kind));

    reportProgress(0);
    const std::shared_ptr<const aiScene> scene = readScene(file);

    reportProgress(0.5f);
    AssetBuilder builder(*scene, file, canvas, textures);
    std::unique_ptr<Asset> asset =
        kind == engine::ASSET_WORLD ? builder.buildWorld() : builder.buildFigure();
    // Reached only on success; an exception skips it.
    reportProgress(1);
    return asset;
}

} // namespace host
