/*
 * Draws clips and pictures as captioned sheets. For a clip, a few frame numbers are chosen, and
 * the nested layers of each are flattened into a plain list of stamps with finished transforms.
 * One window is then fitted around the stamps of all chosen frames, and the frames are painted
 * through it at one zoom, so they can be compared side by side. The resulting exhibits, or
 * pictures from elsewhere, are laid out in rows by a first pass that finds corners and a second
 * that draws.
 */
#include "content/Sheets.h"

#include <fmt/format.h>

namespace lunaveil::content {

namespace {

constexpr int SHEET_WIDTH = 1800;
/// The frames of a clip that would cover more than this are drawn smaller.
constexpr double MOST_CLIP_AREA = 3'000'000;
constexpr int GAP = 10;
constexpr int CAPTION_HEIGHT = 18;
// An estimate in place of measuring the text, for the 12 pixel font used below.
constexpr int CAPTION_LETTER_WIDTH = 7;
constexpr uint32_t SHEET_COLOUR = 0xFF1A1D2E;
constexpr uint32_t EXHIBIT_COLOUR = 0xFF2C4A58;

/// One picture of a flattened frame.
struct Stamp {
    // Borrowed from the bundle, which must outlive the stamp. It stays null in a stamp that merely
    // hands its transform and alpha down to a nested timeline.
    const Canvas* sprite;
    /// From the sprite's pixels to the clip's units.
    Matrix transform;
    float alpha;
    uint32_t tint;
    // Inherited: once a layer is additive, so is all that it holds.
    bool additive;
};

// Moves the pivot to the origin, scales and turns, then moves to the pose's place. Skew is added
// to the angle of the y axis alone. With a scale of 2, no rotation, pivot x 5 and pose x 100, the
// sprite's x 5 lands on 100 and its x 6 on 102.
Matrix transformOf(const Timeline::Pose& pose, Point pivot)
{
    const float lean = pose.rotation + pose.skew;
    return Matrix{pose.scaleX * std::cos(pose.rotation),
                  pose.scaleX * std::sin(pose.rotation),
                  -pose.scaleY * std::sin(lean),
                  pose.scaleY * std::cos(lean),
                  pose.x,
                  pose.y} *
           Matrix::translation(-pivot.x, -pivot.y);
}

// Walks depth first in layer order, so painting the stamps in list order keeps later layers on
// top.
void flatten(const Bundle& bundle, const Timeline& timeline, int frame, const Stamp& outer, std::vector<Stamp>& stamps)
{
    for (const Timeline::Layer& layer : timeline.layers) {
        const Timeline::Pose* pose = layer.poseAt(frame);
        // Cairo refuses a matrix that cannot be inverted, so layers squeezed to nothing are left
        // out. The absolute value keeps mirrored ones.
        if (!pose || pose->alpha <= 0 || std::abs(pose->scaleX * pose->scaleY) < 1e-6)
            continue;
        Stamp stamp{nullptr, outer.transform * transformOf(*pose, layer.pivot), outer.alpha * pose->alpha, pose->tint,
                    outer.additive || layer.additive};
        if (layer.picture.empty()) {
            const Timeline& nested = bundle.timelines[layer.timeline];
            flatten(bundle, nested, layer.nestedFrameAt(frame, nested), stamp, stamps);
        } else {
            stamp.sprite = &bundle.sprites.at(layer.picture);
            // Sprites have SCALE pixels a unit, so one 100 pixels wide covers 50 units. This is
            // applied before the pivot is taken off, which is why pivots are in units.
            stamp.transform = stamp.transform * Matrix::scaling(1 / Bundle::SCALE, 1 / Bundle::SCALE);
            stamps.push_back(stamp);
        }
    }
}

void paint(Canvas& target, const Stamp& stamp, const Matrix& view)
{
    const Pen pen = target.pen();
    const Matrix m = view * stamp.transform;
    const cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
    // A named copy, because the cairo surface borrows its pixels until the paint is done.
    const Canvas sprite = stamp.sprite->tinted(stamp.tint);
    cairo_set_matrix(pen.get(), &matrix);
    cairo_set_operator(pen.get(), stamp.additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(pen.get(), sprite.surface().get(), 0, 0);
    cairo_paint_with_alpha(pen.get(), stamp.alpha);
}

void markOrigin(Canvas& target, Point origin)
{
    const Pen pen = target.pen();
    cairo_set_source_rgba(pen.get(), 1, 0.3, 1, 0.7);
    cairo_rectangle(pen.get(), origin.x - 4, origin.y - 0.5, 8, 1);
    cairo_rectangle(pen.get(), origin.x - 0.5, origin.y - 4, 1, 8);
    cairo_fill(pen.get());
}

} // namespace

Canvas contactSheet(const Exhibits& exhibits)
{
    std::vector<std::pair<int, int>> corners;
    int x = GAP, y = GAP, right = GAP, bottom = GAP;
    for (const auto& [caption, picture] : exhibits) {
        const int width = std::max(picture.width(), CAPTION_LETTER_WIDTH * static_cast<int>(caption.size()));
        // The first picture of a row never wraps, so one wider than the sheet gets a row of its
        // own and widens the sheet. At x 910 a picture 900 wide would reach 1810, and moves below
        // the tallest picture so far.
        if (x > GAP && x + width > SHEET_WIDTH)
            std::tie(x, y) = std::pair(GAP, bottom);
        corners.emplace_back(x, y);
        x += width + GAP;
        right = std::max(right, x);
        bottom = std::max(bottom, y + picture.height() + CAPTION_HEIGHT + GAP);
    }

    Canvas sheet(right, bottom, SHEET_COLOUR);
    const Pen pen = sheet.pen();
    cairo_select_font_face(pen.get(), "Roboto Slab", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(pen.get(), 12);
    for (size_t index = 0; index < exhibits.size(); ++index) {
        const auto& [caption, picture] = exhibits[index];
        const auto [left, top] = corners[index];
        const Canvas ground(picture.width(), picture.height(), EXHIBIT_COLOUR);
        for (const Canvas* layer : {&ground, &picture}) {
            cairo_set_source_surface(pen.get(), layer->surface().get(), left, top);
            cairo_paint(pen.get());
        }
        cairo_set_source_rgb(pen.get(), 0.8, 0.82, 0.95);
        cairo_move_to(pen.get(), left, top + picture.height() + CAPTION_HEIGHT - 4);
        cairo_show_text(pen.get(), caption.c_str());
    }
    return sheet;
}

Exhibits clipFrames(const Bundle& bundle, const Timeline& clip, int count, double zoom)
{
    count = std::min(count, clip.frames);
    std::map<int, std::vector<Stamp>> frames;
    Rect window = clip.bounds.value_or(Rect{});
    for (int index = 0; index < count; ++index) {
        // Both ends are included: 4 of 25 frames are 1, 9, 17 and 25. Since the count is at most
        // the clip's frames, no number comes twice.
        const int frame = 1 + index * (clip.frames - 1) / std::max(count - 1, 1);
        flatten(bundle, clip, frame, {.alpha = 1}, frames[frame]);
        for (const Stamp& stamp : frames[frame]) {
            const Rect sprite{0, 0, float(stamp.sprite->width()), float(stamp.sprite->height())};
            window = window.united(stamp.transform.apply(sprite));
        }
    }
    // The limit, from -2048 to 4096 both ways, keeps a sprite that flies far off from blowing up
    // the window.
    window = window.inflated(6, 6).intersection({-2048, -2048, 6144, 6144});
    // The area is taken in units, before the zoom: 12 frames of 1000 by 1000 units make 12
    // million, so the requested zoom is halved.
    zoom *= std::min(1.0, std::sqrt(MOST_CLIP_AREA / (window.width * window.height * count)));

    const Matrix view = Matrix::scaling(float(zoom), float(zoom)) * Matrix::translation(-window.x, -window.y);
    Exhibits exhibits;
    for (const auto& [frame, stamps] : frames) {
        Canvas picture(int(window.width * zoom) + 1, int(window.height * zoom) + 1, EXHIBIT_COLOUR);
        for (const Stamp& stamp : stamps)
            paint(picture, stamp, view);
        markOrigin(picture, view.apply(Point{}));
        exhibits.emplace_back(fmt::format("{} {:.2f} s", clip.name, (frame - 1.0) / Timeline::FRAME_RATE),
                              std::move(picture));
    }
    return exhibits;
}

} // namespace lunaveil::content
