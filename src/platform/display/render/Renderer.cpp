#include "platform/display/render/Renderer.h"

#include "platform/base/Diagnostics.h"
#include "platform/display/render/Surface.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <fmt/format.h>

namespace lunaveil {

namespace {

constexpr GLushort QUAD_INDICES[]{0, 1, 2, 2, 1, 3};

void bindQuadIndices()
{
    std::vector<GLushort> indices;
    indices.reserve(DrawList::MAX_BATCH_QUADS * std::size(QUAD_INDICES));
    for (size_t quad = 0; quad < DrawList::MAX_BATCH_QUADS; ++quad)
        for (const GLushort corner : QUAD_INDICES)
            indices.push_back(static_cast<GLushort>(quad * 4 + corner));
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(), GL_STATIC_DRAW);
}

GLuint createTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

/// Empty when the picture is no longer to be had as it was.
std::vector<uint8_t> reloadPixels(const Texture::Reload& reload, int width, int height)
{
    try {
        if (Bitmap bitmap = reload(); bitmap.width == width && bitmap.height == height)
            return std::move(bitmap.pixels);
        problems::report("a texture has changed its size since it was loaded");
    } catch (const std::exception& error) {
        problems::report(fmt::format("a texture cannot be restored: {}", error.what()));
    }
    return {};
}

void enable(GLenum feature, bool enabled)
{
    enabled ? glEnable(feature) : glDisable(feature);
}

void blend(BlendMode mode)
{
    switch (mode) {
    case BlendMode::add:
        return glBlendFunc(GL_ONE, GL_ONE);
    case BlendMode::multiply:
        return glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::screen:
        return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    case BlendMode::erase:
        return glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    default:
        return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void clear(Color color, float alpha)
{
    glDisable(GL_SCISSOR_TEST);
    glClearColor((color >> 16 & 0xFF) / 255.f, (color >> 8 & 0xFF) / 255.f, (color & 0xFF) / 255.f, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

Bitmap readPixels(int width, int height)
{
    Bitmap bitmap(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

} // namespace

Renderer::Renderer()
{
    glDisable(GL_DITHER);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenFramebuffers(1, &_framebuffer);
    bindQuadIndices();
    for (const unsigned attribute : {Shaders::POSITION, Shaders::TEX_COORD, Shaders::COLOR})
        glEnableVertexAttribArray(attribute);
}

void Renderer::drawToScreen(const DrawList& list, Color background)
{
    updateSurfacesOf(list);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!list.isCovered())
        clear(background, 1);
    run(list, true);
}

Bitmap Renderer::readScreen(int width, int height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Bitmap bitmap = readPixels(width, height);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bitmap.at(0, top), bitmap.at(width, top), bitmap.at(0, bottom));
    return bitmap;
}

Bitmap Renderer::read(Surface& canvas)
{
    update(canvas);
    target(canvas);
    return readPixels(canvas.width(), canvas.height());
}

void Renderer::collectGarbage()
{
    if (hasGarbage())
        glDeleteTextures(static_cast<GLsizei>(_bin->size()), _bin->data());
    _bin->clear();
}

bool Renderer::isContextLost() const
{
    return glGetError() == GL_CONTEXT_LOST_KHR;
}

void Renderer::updateSurfacesOf(const DrawList& list)
{
    for (const DrawList::Batch& batch : list.batches())
        if (batch.state.surface)
            update(*batch.state.surface);
}

void Renderer::update(Surface& surface)
{
    const bool isNew = surface._bin.expired();
    const int top = std::exchange(surface._staleTop, 0);
    const int rows = std::exchange(surface._staleBottom, 0) - top;
    if (isNew)
        upload(surface);

    if (surface.kind() == Surface::Kind::canvas && (isNew || rows > 0)) {
        redraw(surface);
    } else if (!isNew && rows > 0) {
        glBindTexture(GL_TEXTURE_2D, surface._glName);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, surface.width(), rows, GL_ALPHA, GL_UNSIGNED_BYTE,
                        &surface._pixels[static_cast<size_t>(top) * surface.width()]);
    }
}

void Renderer::upload(Surface& surface)
{
    std::vector<uint8_t>& pixels = surface._pixels;
    if (surface._reload && pixels.empty())
        pixels = reloadPixels(surface._reload, surface.width(), surface.height());

    surface._glName = createTexture();
    surface._bin = _bin;
    const GLenum format = surface.kind() == Surface::Kind::mask ? GL_ALPHA : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, format, surface.width(), surface.height(), 0, format, GL_UNSIGNED_BYTE,
                 pixels.empty() ? nullptr : pixels.data());
    if (surface._reload)
        pixels = std::vector<uint8_t>();
}

void Renderer::redraw(Surface& canvas)
{
    updateSurfacesOf(canvas.drawing());
    target(canvas);
    clear(0, 0);
    run(canvas.drawing(), false);
}

void Renderer::target(const Surface& canvas)
{
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas._glName, 0);
}

/// GL counts the screen's rows from the bottom, while a texture's first row is our top.
void Renderer::run(const DrawList& list, bool bottomUp)
{
    const Rect whole = Rect::of({static_cast<float>(list.width()), static_cast<float>(list.height())});
    const Matrix projection = Matrix::mapping(whole, bottomUp ? Rect{-1, 1, 2, -2} : Rect{-1, -1, 2, 2});
    glViewport(0, 0, list.width(), list.height());

    for (const DrawList::Batch& batch : list.batches()) {
        const DrawState& state = batch.state;
        _shaders.use(list, batch, projection);
        glBindTexture(GL_TEXTURE_2D, state.surface ? state.surface->_glName : 0);
        enable(GL_BLEND, !state.opaque);
        blend(state.blendMode);
        enable(GL_SCISSOR_TEST, !state.scissor.isEmpty());
        if (const Rect& box = state.scissor; !box.isEmpty())
            glScissor(box.x, bottomUp ? whole.height - box.bottom() : box.y, box.width, box.height);

        const Vertex& first = batch.quads.front().front();
        glVertexAttribPointer(Shaders::POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.position);
        glVertexAttribPointer(Shaders::TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.texCoord);
        glVertexAttribPointer(Shaders::COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first.color);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads.size() * std::size(QUAD_INDICES)),
                       GL_UNSIGNED_SHORT, nullptr);
    }
}

} // namespace lunaveil
