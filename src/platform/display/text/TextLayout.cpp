/*
 * Turns a text and its format into placed lines of glyphs. The text is cut at line ends and shaped
 * once; since advances are shares of the font size, the constructor can wrap the same glyphs again
 * for smaller sizes or narrower measures. Once size and wrapping are settled, the box grows where
 * the format allows it, and `placeRun` gives each glyph its pen and caret. Runs point into the
 * paragraphs, and these into the caller's text, so both must stay in place until the lines are
 * made.
 */
#include "platform/display/text/TextLayout.h"

#include "platform/base/Utf8.h"
#include "platform/display/Fonts.h"
#include "platform/display/TextField.h"
#include "platform/display/text/Shaping.h"

namespace lunaveil {

namespace {

/// As shares of the font size. The slack is the air above and below the letters, which a box may cut off.
constexpr float LINE_HEIGHT = 1.2f;
constexpr float SLACK = 0.2f;
constexpr float SMALLEST_SIZE = 4;
// In the field's units: a text exactly as wide as its box must not wrap or count as clipped
// through float error.
constexpr float ROUNDING = 0.01f;

struct Paragraph {
    std::string_view text;
    size_t start;
    std::vector<FontFace::Glyph> glyphs;

    // For a character of several bytes this is the first one, which equals neither a blank nor a
    // hyphen.
    char letter(size_t glyph) const { return text[glyphs[glyph].cluster]; }

    /// Chinese and Japanese have no blanks: a line may end before any of their letters.
    bool mayStartLine(size_t glyph) const
    {
        size_t position = glyphs[glyph].cluster;
        const char32_t character = utf8::next(text, position);
        // A mark without an advance stays with the letter before it.
        return character >= U'ぁ' && character <= U'鿿' && glyphs[glyph].advance > 0;
    }
};

/// Some of a paragraph's glyphs; the width is a share of the font size.
struct Run {
    const Paragraph* paragraph;
    size_t begin;
    size_t end;
    float width;
};

struct Wrapping {
    std::vector<Run> runs;
    float width = 0;
    bool splitsWord = false;

    float height() const { return runs.size() * LINE_HEIGHT; }
};

std::vector<Paragraph> shapeParagraphs(std::string_view text, const FontFace& face, const TextFormat& format)
{
    std::vector<Paragraph> paragraphs;
    // With `<=`, an empty text still gives one paragraph, and a text that ends in a newline gives
    // an empty last one.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        paragraphs.push_back({line, start, shaping::shape(line, face, format.bold, format.kerning)});
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return paragraphs;
}

/// Adds the longest run from `begin` that fits, and gives the glyph at which the next one starts.
size_t takeRun(const Paragraph& paragraph, size_t begin, float maxWidth, Wrapping& wrapping)
{
    const size_t count = paragraph.glyphs.size();
    // The run as it stood at the last place where it may end, width included.
    std::optional<Run> atLastBreak;
    Run run{&paragraph, begin, begin, 0};
    for (; run.end < count; ++run.end) {
        const bool blank = paragraph.letter(run.end) == ' ';
        if (run.end > begin) {
            const char before = paragraph.letter(run.end - 1);
            // A line may end after the hyphen of `well-known`, but not after the sign in `-5`.
            const bool afterHyphen = before == '-' && run.end > begin + 1 && paragraph.letter(run.end - 2) != ' ';
            if ((blank && before != ' ') || afterHyphen || (before != ' ' && paragraph.mayStartLine(run.end)))
                atLastBreak = run;
            // The first glyph is taken whatever its width, so each call moves on. With advances of
            // 0.5 and a limit of 2, `aa bb` overflows at its last letter and falls back to `aa`, 1
            // wide; the next run then starts at `bb`.
            if (run.width + paragraph.glyphs[run.end].advance > maxWidth) {
                wrapping.splitsWord |= !atLastBreak;
                run = atLastBreak.value_or(run);
                break;
            }
        }
        run.width += paragraph.glyphs[run.end].advance;
    }
    wrapping.runs.push_back(run);
    wrapping.width = std::max(wrapping.width, run.width);

    size_t next = run.end;
    while (next < count && paragraph.letter(next) == ' ')
        ++next;
    return next;
}

Wrapping wrap(const std::vector<Paragraph>& paragraphs, float maxWidth)
{
    Wrapping wrapping;
    for (const Paragraph& paragraph : paragraphs) {
        size_t next = 0;
        // Runs once even for an empty paragraph, which thus keeps its line.
        do
            next = takeRun(paragraph, next, maxWidth, wrapping);
        while (next < paragraph.glyphs.size());
    }
    return wrapping;
}

TextLayout::Line placeRun(const Run& run, Point topLeft, float fontSize, float ascent)
{
    const Paragraph& paragraph = *run.paragraph;
    TextLayout::Line line{{topLeft.x, topLeft.y, run.width * fontSize, LINE_HEIGHT * fontSize}};
    line.baseline = topLeft.y + line.box.height * ascent;
    // A wrapped line ends at the glyph that follows its run, often a blank; the last one ends with
    // the paragraph.
    line.end = paragraph.start +
               (run.end < paragraph.glyphs.size() ? paragraph.glyphs[run.end].cluster : paragraph.text.size());

    const auto glyphs = std::span(paragraph.glyphs).subspan(run.begin, run.end - run.begin);
    line.glyphs.resize(glyphs.size());
    Point pen{topLeft.x, line.baseline};
    line.caretAtEnd = pen.x;
    // The pen moves from left to right, while each result is stored at its index in reading order.
    // A caret before a right-to-left glyph stands at its right edge.
    for (const size_t i : shaping::visualOrder(glyphs)) {
        const FontFace::Glyph& glyph = glyphs[i];
        const float left = pen.x, right = left + glyph.advance * fontSize;
        const bool rightToLeft = glyph.level % 2 == 1;
        line.glyphs[i] = {glyph.face, glyph.id, paragraph.start + glyph.cluster, pen + glyph.offset * fontSize,
                          rightToLeft ? right : left};
        if (i + 1 == glyphs.size())
            line.caretAtEnd = rightToLeft ? left : right;
        pen.x = right;
    }
    return line;
}

/// The share of the spare room that goes before the text.
template <class Align>
float lead(Align align)
{
    // Values of 0, 1 and 2 give none, half and all of it.
    return static_cast<int>(align) / 2.f;
}

} // namespace

TextLayout::TextLayout(std::string_view text, const TextFormat& format, Size requestedBox)
    : face(fonts::find(format.fontName, format.bold)), italic(format.italic),
      fontSize(std::min(std::max(1.f, format.fontSize), 1000.f)), box(requestedBox)
{
    const bool growsAcross = format.autoSize == AutoSize::horizontal || format.autoSize == AutoSize::both;
    const bool growsDown = format.autoSize == AutoSize::vertical || format.autoSize == AutoSize::both;
    const std::vector<Paragraph> paragraphs = shapeParagraphs(text, *face, format);

    Wrapping wrapping;
    // Steps down through whole sizes, from 12.5 to 12 to 11, for as long as the text is too large
    // and may shrink.
    for (;; fontSize = std::ceil(fontSize) - 1) {
        const bool wraps = format.wordWrap && !growsAcross;
        wrapping = wrap(paragraphs, wraps ? (box.width + ROUNDING) / fontSize : INFINITY);
        // The width gets twice the tolerance because wrapping may already have used it once. The
        // height leaves out the slack, so one line at size 20 needs (1.2 - 0.2) * 20 = 20.
        clipped = !text.empty() && ((!growsAcross && wrapping.width * fontSize > box.width + 2 * ROUNDING) ||
                                    (!growsDown && (wrapping.height() - SLACK) * fontSize > box.height + ROUNDING));
        // A word is split only when shrinking it further would make it illegible.
        const bool tooLarge = clipped || (wrapping.splitsWord && fontSize > TextField::MIN_LEGIBLE_SIZE);
        if (!tooLarge || !format.autoScale || fontSize <= SMALLEST_SIZE)
            break;
    }

    if (format.balanced && format.wordWrap && !growsAcross && wrapping.runs.size() > 1 && !wrapping.splitsWord) {
        // The narrowest measure that needs no more lines than the box's own: the lines then come out even.
        float narrow = 0, wide = (box.width + ROUNDING) / fontSize;
        // `wide` stays a measure that keeps the number of lines and splits no word; `narrow` is 0
        // or one that failed.
        for (int step = 0; step < 16; ++step) {
            const float middle = (narrow + wide) / 2;
            const Wrapping tried = wrap(paragraphs, middle);
            (tried.runs.size() == wrapping.runs.size() && !tried.splitsWord ? wide : narrow) = middle;
        }
        // The last measure tried may have failed, so the wrapping is made anew.
        wrapping = wrap(paragraphs, wide);
    }

    const Size size{wrapping.width * fontSize, wrapping.height() * fontSize};
    if (growsAcross)
        box.width = std::ceil(size.width);
    if (growsDown)
        box.height = std::ceil(size.height);

    float top = (box.height - size.height) * lead(format.vAlign);
    // Aligned to the middle or bottom, a text taller than its box would start above it; from 0,
    // its first lines stay in view.
    if (clipped && wrapping.runs.size() > 1)
        top = std::max(top, 0.f);
    bounds = {(box.width - size.width) * lead(format.hAlign), top, size.width, size.height};
    for (const Run& run : wrapping.runs) {
        const float left = (box.width - run.width * fontSize) * lead(format.hAlign);
        lines.push_back(placeRun(run, {left, top}, fontSize, face->ascent()));
        top += lines.back().box.height;
    }
}

} // namespace lunaveil
