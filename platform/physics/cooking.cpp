/*
 * Turns a caller's triangle mesh into the stored form. NxCookTriangleMesh works only between
 * NxInitCooking and NxCloseCooking, which share the open flag and the output stream with it. The
 * points and triangles are copied, checked, rid of triangles without area and then stored, and the
 * first fault ends the work with a report.
 */
#include <NxCooking.h>

#include "platform/physics/checks.h"
#include "platform/physics/convert.h"
#include "platform/physics/mesh.h"

#include <cstring>

namespace physics {
namespace {

bool _cookerOpen = false;
NxUserOutputStream* _cookerOutput = nullptr;

template <class T>
std::vector<T> gather(const void* first, NxU32 count, std::size_t stride)
{
    // Copies byte by byte, so the source needs no alignment and may hold other data between the
    // items. With a stride of 16, item 2 is read from byte 32.
    std::vector<T> values(count);
    for (NxU32 i = 0; i < count; ++i)
        std::memcpy(&values[i], static_cast<const std::byte*>(first) + i * stride, sizeof(T));
    return values;
}

/// They have no normal for a contact to take.
void dropTrianglesWithoutArea(CookedMesh& mesh)
{
    std::erase_if(mesh.triangles, [&](const CookedMesh::Triangle& triangle) {
        const auto corner = [&](int i) { return toBullet(mesh.points[triangle[i]]); };
        // The cross product is twice the area in length. Corners at 0, 1 and 2 on one line give
        // zero, as do repeated corners.
        return (corner(1) - corner(0)).cross(corner(2) - corner(0)).fuzzyZero();
    });
}

/// Returns why it could not, or null.
const char* cook(const NxTriangleMeshDesc& desc, NxStream& stream)
{
    if (!_cookerOpen)
        return "The cooker is not open.";
    if (!desc.isValid())
        return "The mesh descriptor is not valid.";

    CookedMesh mesh{
        gather<NxVec3>(desc.points, desc.numVertices, desc.pointStrideBytes),
        gather<CookedMesh::Triangle>(desc.triangles, desc.numTriangles, desc.triangleStrideBytes)};
    // Comes before the dropping, which uses the triangles' indices without checking them.
    if (const char* fault = mesh.findFault())
        return fault;
    dropTrianglesWithoutArea(mesh);
    if (mesh.triangles.empty())
        return "The mesh has no triangle with an area.";

    mesh.store(stream);
    return nullptr;
}

} // namespace
} // namespace physics

bool NxInitCooking(NxUserAllocator*, NxUserOutputStream* outputStream)
{
    physics::_cookerOpen = true;
    physics::_cookerOutput = outputStream;
    return true;
}

void NxCloseCooking()
{
    physics::_cookerOpen = false;
    physics::_cookerOutput = nullptr;
}

bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream)
{
    const char* fault = physics::cook(desc, stream);
    if (fault)
        physics::report(physics::_cookerOutput, fault);
    return !fault;
}
