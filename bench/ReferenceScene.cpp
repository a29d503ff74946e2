/*
 * Paints a fixed scene with plain GL calls, to give a frame time that others can be compared with.
 * The constructor makes the context and leaves the program, the atlas and the blending set in it;
 * frameMilliseconds relies on that state and sends only new corners. One texture holds both the
 * backdrop and the card, which is what lets a single draw call paint everything.
 */
#include "ReferenceScene.h"

#include "Bench.h"
#include "platform/display/host/WindowBackend.h"

#include <GLES2/gl2.h>

namespace lunaveil::bench {

namespace {

constexpr Size ATLAS{1280, 1024};
constexpr Rect SCREEN_AREA{0, 0, ReferenceScene::SCREEN.width, ReferenceScene::SCREEN.height};
constexpr Rect CARD_CELL{0, SCREEN_AREA.height, 2 * ReferenceScene::CARD_SIZE.width,
                         2 * ReferenceScene::CARD_SIZE.height};

Bitmap pattern(Size size)
{
    Bitmap bitmap(size.width, size.height, 0, 1);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            for (int channel = 0; channel < 3; ++channel)
                bitmap.at(x, y)[channel] = static_cast<uint8_t>(x * (channel + 1) + y);
    return bitmap;
}

void useProgram()
{
    const GLuint program = glCreateProgram();
    const auto attach = [program](GLenum stage, const char* source) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    };
    attach(GL_VERTEX_SHADER, "attribute vec4 corner; varying vec2 uv;"
                             "void main() { gl_Position = vec4(corner.xy, 0.0, 1.0); uv = corner.zw; }");
    attach(GL_FRAGMENT_SHADER, "precision highp float; uniform highp sampler2D atlas; varying vec2 uv;"
                               "void main() { gl_FragColor = texture2D(atlas, uv); }");
    // Takes effect only at the next link, so it has to come before it.
    glBindAttribLocation(program, 0, "corner");
    glLinkProgram(program);
    glUseProgram(program);
    glEnableVertexAttribArray(0);
}

void useAtlas()
{
    // The default filter wants mipmaps, which this texture lacks. Its width of 1280 is no power of
    // two, for which GLES 2 also asks for clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ATLAS.width, ATLAS.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    for (const auto& [bitmap, top] :
         {std::pair{ReferenceScene::backdrop(), 0.f}, {ReferenceScene::card(), CARD_CELL.y}})
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        bitmap.pixels.data());
}

/// Two triangles, as positions in clip space that alternate with texture coordinates.
void addSprite(std::vector<Point>& corners, const Rect& target, const Rect& cell)
{
    // The right-hand matrix applies first. Clip space points upwards, hence the negative height: y
    // 0 becomes 1 and y 720 becomes -1.
    const Matrix toScreen = Matrix::mapping(SCREEN_AREA, {-1, 1, 2, -2}) * Matrix::mapping({0, 0, 1, 1}, target);
    const Matrix toAtlas = Matrix::mapping(Rect::of(ATLAS), {0, 0, 1, 1}) * Matrix::mapping({0, 0, 1, 1}, cell);
    for (const Point corner : {Point{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}})
        corners.insert(corners.end(), {toScreen.apply(corner), toAtlas.apply(corner)});
}

} // namespace

Bitmap ReferenceScene::backdrop()
{
    return pattern(SCREEN_AREA.size());
}

Bitmap ReferenceScene::card()
{
    Bitmap bitmap = pattern(CARD_CELL.size());
    bitmap.scale = 2;
    // Zeros add nothing and cover nothing under the constructor's blend function, so these two
    // rows show what lies beneath the card.
    for (const int y : {0, bitmap.height - 1})
        std::fill(bitmap.at(0, y), bitmap.at(bitmap.width, y), 0);
    return bitmap;
}

Point ReferenceScene::cardPosition(int card, int frame)
{
    // Card 17 in frame 21 lies in column 2 of row 1, at 174.7 by 90.3. The drift starts over every
    // 20 frames.
    return {10 + card % 15 * 82 + frame % 20 * 0.7f, 10 + card / 15 * 80.3f};
}

ReferenceScene::ReferenceScene() : _backend(WindowBackend::offscreen({.size = SCREEN}))
{
    _backend->createContext();
    useProgram();
    useAtlas();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Keeps the cost of the very first draw out of the caller's figures.
    frameMilliseconds();
}

ReferenceScene::~ReferenceScene() = default;

double ReferenceScene::frameMilliseconds()
{
    std::vector<Point> corners;
    addSprite(corners, SCREEN_AREA, SCREEN_AREA);
    ++_frame;
    for (int card = 0; card < CARDS; ++card) {
        const Point at = cardPosition(card, _frame);
        addSprite(corners, {at.x, at.y, CARD_SIZE.width, CARD_SIZE.height}, CARD_CELL);
    }

    // Another window may have made its own context current since the last frame.
    _backend->makeCurrent();
    return millisecondsOf([&] {
        glClear(GL_COLOR_BUFFER_BIT);
        // GL reads the corners from this vector at the draw call, so it has to live until then.
        // The 121 sprites make 726 vertices of four floats each.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, corners.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size() / 2));
        _backend->present();
    });
}

} // namespace lunaveil::bench
