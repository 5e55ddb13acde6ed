/*
 * Draws with OpenGL into a framebuffer of fixed size, which is copied to the window on presenting
 * or read back as an image. One shader program serves all drawing and stays in use, as do the
 * joint buffer and the framebuffer, so methods rely on bindings that earlier calls left behind.
 * Whoever changes such state must put it back, as the overlay does with blending, depth test and
 * camera. All calls, including the destructors of meshes and textures, need the OpenGL context to
 * be current.
 */
#include "host/glcanvas.h"

#include "foundation/engine.h"
#include "host/glsl.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace host {
namespace {

// The values count from 0 and serve twice: as offsets from GL_TEXTURE0 and as the numbers given to
// the shader's samplers.
enum TextureUnit { BASE_TEXTURE_UNIT, NORMAL_MAP_UNIT, JOINTS_UNIT };

// OpenGL's own default for the highest level, far beyond what a texture can have.
constexpr GLint ALL_LEVELS = 1000;

struct GlMesh final : Canvas::Resource {
    GlMesh()
    {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(2, buffers);
    }

    ~GlMesh() override
    {
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &vertexArray);
    }

    GLuint vertexArray;
    // The vertices, then the triangles' indices.
    GLuint buffers[2];
    GLsizei indexCount = 0;
};

struct GlTexture final : Canvas::Resource {
    GlTexture() { glGenTextures(1, &name); }
    ~GlTexture() override { glDeleteTextures(1, &name); }

    GLuint name;
};

// Leaves the unit active, so texture calls that follow act on this texture. The resource must be a
// texture of this canvas, because the cast is unchecked.
void bind(const Canvas::Resource& texture, TextureUnit unit)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, static_cast<const GlTexture&>(texture).name);
}

GLuint createFramebuffer(glm::ivec2 size)
{
    GLuint framebuffer;
    glGenFramebuffers(1, &framebuffer);
    // Binds for both drawing and reading, and stays bound when the function returns. Drawing lands
    // here instead of in the window, and `capture` reads from here.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    const auto attach = [&](GLenum attachment, GLenum format) {
        GLuint buffer;
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(GL_COLOR_ATTACHMENT0, GL_RGB8);
    attach(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("OpenGL cannot draw a picture of this size");
    return framebuffer;
}

GLuint createProgram()
{
    const GLuint program = glCreateProgram();
    const auto attach = [&](GLenum stage, const char* body) {
        // OpenGL joins the two strings as they are, and the head ends without a line break. Each
        // body must therefore begin with one, or its first words would become part of the
        // definition.
        const std::string head =
            "#version 330 core\n#define MAX_LAMPS " + std::to_string(glsl::MAX_LAMPS);
        const char* sources[] = {head.c_str(), body};
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 2, sources, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // Only marks the shader for deletion; it lives on while it is attached to the program.
        glDeleteShader(shader);
    };
    attach(GL_VERTEX_SHADER, glsl::VERTEX_STAGE);
    attach(GL_FRAGMENT_SHADER, glsl::FRAGMENT_STAGE);
    glLinkProgram(program);

    GLint linked;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // Compilation is not checked by itself, because a stage that failed to compile makes the link
    // fail too.
    if (!linked) {
        char reason[1024] = "";
        glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
        throw std::runtime_error(std::string("OpenGL refuses the shader: ") + reason);
    }
    return program;
}

/// The joints travel in a buffer texture, which takes a skeleton of any size. It stays bound.
void createJointBuffer()
{
    GLuint buffer, texture;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_TEXTURE_BUFFER, buffer);
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0 + JOINTS_UNIT);
    glBindTexture(GL_TEXTURE_BUFFER, texture);
    // Each texel is one column of a matrix, so a joint takes four: joint 2 starts at texel 8. The
    // buffer also stays bound to its target, which is where `draw` writes the joints.
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, buffer);
}

/// In the order of the shader's locations.
void describeVertex()
{
    GLuint location = 0;
    const auto attribute = [&](std::size_t offset, GLint length, GLenum type) {
        // With a vertex buffer bound, OpenGL takes this pointer as an offset in bytes into that
        // buffer.
        const void* start = reinterpret_cast<const void*>(offset);
        // Integers need the call with an I; the other one would convert the joint indices to
        // floats.
        if (type == GL_INT)
            glVertexAttribIPointer(location, length, type, sizeof(Vertex), start);
        else
            glVertexAttribPointer(location, length, type, GL_FALSE, sizeof(Vertex), start);
        glEnableVertexAttribArray(location++);
    };
    attribute(offsetof(Vertex, position), 3, GL_FLOAT);
    attribute(offsetof(Vertex, normal), 3, GL_FLOAT);
    attribute(offsetof(Vertex, uv), 2, GL_FLOAT);
    attribute(offsetof(Vertex, tint), 3, GL_FLOAT);
    attribute(offsetof(Vertex, joints), 4, GL_INT);
    attribute(offsetof(Vertex, weights), 4, GL_FLOAT);
}

void uploadLevel(const Image& image, int level)
{
    // Each level halves the one before, rounded down but never below 1: a 64 by 16 image has 2 by
    // 1 at level 5, where the plain shift would give 2 by 0.
    const glm::ivec2 size = glm::max(glm::ivec2(image.width, image.height) >> level, 1);
    const std::vector<std::uint8_t>& bytes = image.levels[level];
    const auto plain = [&](GLenum order) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size.x, size.y, 0, order, GL_UNSIGNED_BYTE,
                     bytes.data());
    };
    const auto compressed = [&](GLenum format) {
        glCompressedTexImage2D(GL_TEXTURE_2D, level, format, size.x, size.y, 0,
                               static_cast<GLsizei>(bytes.size()), bytes.data());
    };
    switch (image.format) {
    case Image::Format::RGBA:
        return plain(GL_RGBA);
    case Image::Format::BGRA:
        return plain(GL_BGRA);
    case Image::Format::DXT1:
        return compressed(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT);
    case Image::Format::DXT3:
        return compressed(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT);
    case Image::Format::DXT5:
        return compressed(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
    }
}

/// A texture of just the image's levels. It is left bound.
std::unique_ptr<Canvas::Resource> upload(const Image& image)
{
    auto texture = std::make_unique<GlTexture>();
    bind(*texture, BASE_TEXTURE_UNIT);
    const int levelCount = static_cast<int>(image.levels.size());
    for (int level = 0; level < levelCount; ++level)
        uploadLevel(image, level);
    // Without this limit OpenGL would expect a full chain of levels down to 1 by 1, and would
    // treat a texture with fewer as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levelCount - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    return texture;
}

/// Is bound where a surface has no texture. A software driver compiles the shader anew for each
/// kind of texture that it meets, and for none, so this is of the usual kind: BGRA with mipmaps.
std::unique_ptr<Canvas::Resource> createBlankTexture()
{
    using Bytes = std::vector<std::uint8_t>;
    // A level of 2 by 2 pixels at 4 bytes each, then one of a single pixel: 16 and 4 bytes, all
    // zero.
    return upload({Image::Format::BGRA, 2, 2, {Bytes(2 * 2 * 4), Bytes(4)}});
}

} // namespace

GlCanvas::GlCanvas(Window& window, glm::ivec2 size)
    : _window(window), _size(size), _framebuffer(createFramebuffer(size)),
      _program(createProgram()), _blank(createBlankTexture())
{
    createJointBuffer();
    // Uniform calls act on the program in use, so this has to come before them. The program stays
    // in use for the later methods.
    glUseProgram(_program);
    glUniform1i(uniform("baseTexture"), BASE_TEXTURE_UNIT);
    glUniform1i(uniform("normalMap"), NORMAL_MAP_UNIT);
    glUniform1i(uniform("jointColumns"), JOINTS_UNIT);

    glViewport(0, 0, size.x, size.y);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    clear(engine::CLEAR_COLOUR, glm::vec4(0));
}

auto GlCanvas::createMesh(std::span<const Vertex> vertices, std::span<const glm::uvec3> triangles)
    -> std::unique_ptr<Resource>
{
    auto mesh = std::make_unique<GlMesh>();
    mesh->indexCount = static_cast<GLsizei>(3 * triangles.size());
    // The vertex array records the index buffer and the attribute layout, so it is bound before
    // either is set. `draw` then needs to bind only the vertex array.
    glBindVertexArray(mesh->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, triangles.size_bytes(), triangles.data(), GL_STATIC_DRAW);
    describeVertex();
    return mesh;
}

auto GlCanvas::createTexture(const Image& image) -> std::unique_ptr<Resource>
{
    std::unique_ptr<Resource> texture = upload(image);
    // An image with a single level gets its smaller ones made here. `upload` has just limited the
    // texture to level 0, and generation stops at that limit, so it is raised first. Both calls
    // act on the texture that `upload` left bound.
    if (image.levels.size() == 1) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, ALL_LEVELS);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    return texture;
}

void GlCanvas::clear(int flags, const glm::vec4& colour)
{
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear((flags & engine::CLEAR_COLOUR ? GL_COLOR_BUFFER_BIT : 0) |
            (flags & engine::CLEAR_DEPTH ? GL_DEPTH_BUFFER_BIT : 0) |
            (flags & engine::CLEAR_STENCIL ? GL_STENCIL_BUFFER_BIT : 0));
}

void GlCanvas::setCamera(const glm::mat4& pose, const glm::mat4& projection)
{
    // The pose takes the camera to the world, so its inverse brings the world to the camera. The
    // product is kept for `overlay`, which replaces the uniform for a while.
    _worldToScreen = projection * glm::inverse(pose);
    setWorldToScreen(_worldToScreen);
    glUniform3fv(uniform("eye"), 1, glm::value_ptr(pose[3]));
}

void GlCanvas::setLamps(std::span<const Lamp> lamps)
{
    // Lamps beyond MAX_LAMPS are dropped. Unused places stay zero and are uploaded too, so that no
    // lamp of an earlier call lingers.
    glm::vec3 positions[glsl::MAX_LAMPS] = {};
    glm::vec3 colours[glsl::MAX_LAMPS] = {};
    for (std::size_t i = 0; i < std::min(lamps.size(), std::size(positions)); ++i) {
        positions[i] = lamps[i].position;
        colours[i] = lamps[i].colour;
    }
    glUniform3fv(uniform("lampPositions"), glsl::MAX_LAMPS, glm::value_ptr(positions[0]));
    glUniform3fv(uniform("lampColours"), glsl::MAX_LAMPS, glm::value_ptr(colours[0]));
}

void GlCanvas::draw(const Resource& mesh, const Surface& surface, std::span<const glm::mat4> joints)
{
    glUniform3fv(uniform("colour"), 1, glm::value_ptr(surface.colour));
    glUniform3fv(uniform("glow"), 1, glm::value_ptr(surface.glow));
    glUniform3fv(uniform("specularColour"), 1, glm::value_ptr(surface.specularColour));
    glUniform1f(uniform("specularExponent"), surface.specularExponent);
    glUniform1i(uniform("hasBaseTexture"), surface.baseTexture != nullptr);
    glUniform1i(uniform("hasNormalMap"), surface.normalMap != nullptr);
    // The flags above tell the shader whether a texture is real; the blank one only keeps the unit
    // occupied.
    bind(surface.baseTexture ? *surface.baseTexture : *_blank, BASE_TEXTURE_UNIT);
    bind(surface.normalMap ? *surface.normalMap : *_blank, NORMAL_MAP_UNIT);
    // Goes to the joint buffer, which has stayed bound since construction. Giving it a whole new
    // store lets the driver leave the old contents to draws still under way.
    glBufferData(GL_TEXTURE_BUFFER, joints.size_bytes(), joints.data(), GL_STREAM_DRAW);

    const auto& glMesh = static_cast<const GlMesh&>(mesh);
    // A mirroring matrix reverses the winding of triangles, and culling would then remove the
    // wrong side. A scale of (-1, 1, 1) has determinant -1, so clockwise becomes the front. The
    // first joint decides for the whole draw, so there must be at least one.
    glFrontFace(glm::determinant(joints.front()) < 0 ? GL_CW : GL_CCW);
    glBindVertexArray(glMesh.vertexArray);
    glDrawElements(GL_TRIANGLES, glMesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlCanvas::overlay(const Image& picture, glm::ivec2 topLeft)
{
    // Corners are in pixels from the top left: a 100 by 50 picture at (10, 20) spans x from 10 to
    // 110 and y from 20 to 70.
    const auto corner = [&](glm::vec2 uv) {
        const glm::vec2 pixel = glm::vec2(topLeft) + uv * glm::vec2(picture.width, picture.height);
        return Vertex{.position{pixel, 0}, .uv = uv};
    };
    // Top left, bottom left, bottom right, top right: counter-clockwise as seen on screen, so
    // culling keeps both triangles.
    const Vertex corners[] = {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
    const glm::uvec3 triangles[] = {{0, 1, 2}, {0, 2, 3}};
    const glm::mat4 inPlace[] = {glm::mat4(1)};
    const std::unique_ptr<Resource> texture = upload(picture);

    // Bottom and top are swapped to make y grow downwards, as it does in the picture.
    setWorldToScreen(glm::ortho<float>(0, _size.x, _size.y, 0));
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Full glow keeps the scene's light off the picture. The mesh is a temporary that lives until
    // this statement ends.
    draw(*createMesh(corners, triangles), {.glow = glm::vec3(1), .baseTexture = texture.get()},
         inPlace);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    setWorldToScreen(_worldToScreen);
}

void GlCanvas::present()
{
    _hasPresented = true;
    if (!_window.isOnDisplay()) {
        // No swap happens without a display, so this waits until the drawing is done.
        glFinish();
        return;
    }
    const glm::ivec2 target = _window.drawableSize();
    // Only the drawing side moves to the window. The reading side stays on the canvas's
    // framebuffer, which makes that the source of the copy.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, target.x, target.y, GL_COLOR_BUFFER_BIT,
                      target == _size ? GL_NEAREST : GL_LINEAR);
    _window.swapBuffers();
    // Later drawing would otherwise go to the window.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
}

Image GlCanvas::capture() const
{
    const std::size_t rowSize = 4 * static_cast<std::size_t>(_size.x);
    std::vector<std::uint8_t> pixels(rowSize * _size.y);
    // OpenGL counts rows from the bottom.
    for (int row = 0; row < _size.y; ++row) {
        // Reading row by row turns the picture over: at a height of 3, row 0 of the image comes
        // from OpenGL's row 2.
        glReadPixels(0, _size.y - 1 - row, _size.x, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     &pixels[row * rowSize]);
    }
    return {Image::Format::RGBA, _size.x, _size.y, {std::move(pixels)}};
}

int GlCanvas::uniform(const char* name) const
{
    // Gives -1 for a name that the linked program does not use, and OpenGL ignores a value set at
    // -1.
    return glGetUniformLocation(_program, name);
}

void GlCanvas::setWorldToScreen(const glm::mat4& matrix)
{
    // GL_FALSE means no transposing: GLM stores matrices column by column, as OpenGL expects.
    glUniformMatrix4fv(uniform("worldToScreen"), 1, GL_FALSE, glm::value_ptr(matrix));
}

} // namespace host
