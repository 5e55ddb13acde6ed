/*
 * Writes a model as a text .x file, in one pass driven by the constructor of Writer. It first
 * notes where each frame stands, then writes the frames depth first with their meshes, materials
 * and skin weights inside them, and the animation last. Model-space positions become relative to
 * the parent frame on the way. The same z mirroring must reach positions, normals, matrices and
 * rotations, or the parts would no longer fit together.
 */
#include "demo/generator/xfile.h"

#include "demo/generator/output.h"

namespace demo {
namespace {

// The format is left-handed, and its reader mirrors z and turns faces round. So does this writer.

std::ostream& operator<<(std::ostream& out, const vec3& v)
{
    return out << v.x << ';' << v.y << ';' << v.z << ';';
}

vec3 mirrored(const vec3& v)
{
    return {v.x, v.y, -v.z};
}

class Writer {
public:
    Writer(std::ostream& out, const Model& model) : _out(out)
    {
        // All positions are needed before any mesh is written, because a skin may name a bone
        // whose frame comes later.
        for (const Frame& frame : model.frames)
            notePositions(frame);

        _out << "xof 0303txt 0032\n";
        for (const Frame& frame : model.frames)
            writeFrame(frame, vec3(0));
        if (!model.animation.empty())
            writeAnimation(model);
    }

private:
    void notePositions(const Frame& frame)
    {
        _positions[frame.name] = frame.position;
        for (const Frame& child : frame.children)
            notePositions(child);
    }

    void writeItems(const auto& items, auto writeItem)
    {
        for (const auto& item : items) {
            writeItem(item);
            // The last item is recognised by its address, so the loop must go over references into
            // the container, not copies. An empty list writes no separator.
            _out << (&item == &items.back() ? ";\n" : ",\n");
        }
    }

    void writeList(const auto& items, auto writeItem)
    {
        _out << items.size() << ";\n";
        writeItems(items, writeItem);
    }

    // The matrix goes out row by row with the translation in the last row: (1, 2, 3) ends it with
    // 1.0000,2.0000,-3.0000,1.0.
    void writeTranslation(const vec3& by)
    {
        // With decimals, because Assimp would take "1,0" for one number with a decimal comma.
        _out << "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0," << by.x << ',' << by.y << ','
             << -by.z << ",1.0;;\n";
    }

    void writeFrame(const Frame& frame, const vec3& parentPosition)
    {
        _out << "Frame " << frame.name << " {\nFrameTransformMatrix {\n";
        // A child at height 130 under a parent at 100 is written as 30. Subtraction is enough
        // because frames are not turned at rest.
        writeTranslation(frame.position - parentPosition);
        _out << "}\n";
        for (const Mesh& mesh : frame.meshes)
            writeMesh(mesh, frame.position);
        for (const Frame& child : frame.children)
            writeFrame(child, frame.position);
        _out << "}\n";
    }

    void writeFaces(const Mesh& mesh)
    {
        writeList(mesh.triangles, [&](const glm::uvec3& corners) {
            // Mirroring z reverses the winding, so the corners are written backwards to keep the
            // front side.
            _out << "3;" << corners.z << ',' << corners.y << ',' << corners.x << ';';
        });
    }

    void writeMesh(const Mesh& mesh, const vec3& origin)
    {
        _out << "Mesh {\n";
        writeList(mesh.vertices, [&](const Vertex& v) { _out << mirrored(v.position - origin); });
        writeFaces(mesh);
        _out << "MeshNormals {\n";
        // Normals are directions, so the frame's origin is not subtracted.
        writeList(mesh.vertices, [&](const Vertex& v) { _out << mirrored(v.normal); });
        // There is one normal for each vertex, so the faces of the normals repeat those of the
        // mesh.
        writeFaces(mesh);
        _out << "}\nMeshTextureCoords {\n";
        writeList(mesh.vertices, [&](const Vertex& v) { _out << v.uv.x << ';' << v.uv.y << ';'; });
        _out << "}\nMeshVertexColors {\n";
        writeList(mesh.vertices, [&](const Vertex& v) {
            // The index comes from the vertex's address, so v must refer into mesh.vertices
            // itself.
            _out << &v - mesh.vertices.data() << ';' << v.tint << "1;;";
        });
        _out << "}\n";
        writeMaterial(mesh);
        writeSkin(mesh, origin);
        _out << "}\n";
    }

    void writeMaterial(const Mesh& mesh)
    {
        const Material& material = mesh.material;
        _out << "MeshMaterialList {\n1;\n";
        // The mesh has a single material, so each triangle gets index 0.
        writeList(mesh.triangles, [&](const glm::uvec3&) { _out << 0; });
        _out << "Material {\n"
             << material.colour << "1;;\n30;\n"
             << vec3(material.gloss) << ";\n"
             << vec3(material.glow) << ";\n";
        if (!material.texture.empty())
            _out << "TextureFilename {\n\"" << material.texture << "\";\n}\n";
        _out << "}\n}\n";
    }

    void writeSkin(const Mesh& mesh, const vec3& origin)
    {
        // Vertices list their bones, but the format wants the vertices of each bone, so the table
        // is turned round here.
        std::map<std::string, std::vector<std::pair<std::size_t, float>>> weightsByBone;
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            for (const auto& [bone, weight] : mesh.vertices[i].bones)
                weightsByBone[bone].emplace_back(i, weight);
        }
        for (const auto& [bone, weights] : weightsByBone) {
            _out << "SkinWeights {\n\"" << bone << "\";\n";
            writeList(weights, [&](const auto& entry) { _out << entry.first; });
            // The weights follow in the order of the indices and share their count, so no second
            // count is written.
            writeItems(weights, [&](const auto& entry) { _out << entry.second; });
            // Takes a vertex from the mesh's space to the bone's: with the origin at height 20 and
            // the bone at 100, a vertex written as 110 moves by -80 to 30. A bone that names no
            // frame makes at() throw.
            writeTranslation(origin - _positions.at(bone));
            _out << "}\n";
        }
    }

    void writeAnimation(const Model& model)
    {
        // 100 ticks a second let the keys' hundredths be written as they are.
        _out << "AnimTicksPerSecond {\n100;\n}\nAnimationSet All {\n";
        for (const auto& [frame, keys] : model.animation) {
            _out << "Animation {\n{ " << frame << " }\nAnimationKey {\n0;\n";
            writeList(keys, [&](const RotationKey& key) {
                const glm::quat& q = key.rotation;
                // Mirroring z turns (w, x, y, z) into (w, -x, -y, z). Negating z alone gives the
                // inverse of that, the sense in which the format stores rotation keys.
                _out << key.hundredths << ";4;" << q.w << ',' << q.x << ',' << q.y << ',' << -q.z
                     << ";;";
            });
            _out << "}\n}\n";
        }
        _out << "}\n";
    }

    std::ostream& _out;
    // Model-space positions by frame name; frame names must be unique, since a later duplicate
    // replaces the earlier one.
    std::map<std::string, vec3> _positions;
};

} // namespace

void writeModel(const std::filesystem::path& file, const Model& model)
{
    writeFile(file, [&](std::ostream& out) {
        // Fixed notation gives every float a decimal point and never an exponent.
        out.precision(4);
        Writer(out << std::fixed, model);
    });
}

} // namespace demo
