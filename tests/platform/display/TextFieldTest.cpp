/*
 * Lays out short texts in boxes of known size and checks line counts, bounds, font sizes, caret
 * positions and glyphs. The fixture puts a field on the stage, and a test then changes its
 * properties and reads the layout back. Tests of drawing compare captures of the window instead.
 * Carets and points are tied together by byte offsets into the UTF-8 text, not by counts of
 * characters.
 */
#include "platform/display/TextField.h"
#include "platform/display/text/TextLayout.h"
#include "support/OffscreenTest.h"

namespace lunaveil {
namespace {

using namespace testing;

class TextFieldTest : public OffscreenTest {
protected:
    // The font size of 20 set here is what the expected numbers of the tests rest on, such as the
    // line height of 24.
    Ref<TextField> field(float width, float height, std::string text)
    {
        return show<TextField>({}, width, height, std::move(text), "", 20, 0xFFFFFF);
    }
};

TEST_F(TextFieldTest, WrapsAtBlanksHyphensAndLineEnds)
{
    // An empty text still has one line, and a final line end opens another. "\r\n" counts as one
    // break, so the text with three breaks has four lines. Blanks at the end do not wrap, a word
    // wider than the box is split, and bytes that are not UTF-8 must still give a layout.
    const std::pair<const char*, int> cases[]{{"", 1},
                                              {"one two", 1},
                                              {"seven seven", 2},
                                              {"seven-seven", 2},
                                              {"a\nb\r\nc\rd", 4},
                                              {"a\n", 2},
                                              {"seven            ", 1},
                                              {"mmmmmmmmmmmm", 3},
                                              {"Ελληνικά Ελληνικά", 2},
                                              {"\xFF\xFE", 1},
                                              {"a 月光之下的纸牌", 2}};
    for (const auto& [text, lines] : cases) {
        const auto wrapped = field(100, 200, text);
        EXPECT_EQ(wrapped->numLines(), lines) << text;
        EXPECT_LE(wrapped->textBounds().width, 100) << text;
    }
    // A line takes at least one character even where none fits, so "abc" gives three lines and
    // wrapping comes to an end.
    EXPECT_EQ(field(0, 200, "abc")->numLines(), 3);
}

TEST_F(TextFieldTest, ABalancedTextKeepsItsLinesButEvensThem)
{
    // At this width the plain wrap leaves the last word alone on its line.
    const std::string text = "one two three four five six";
    const auto plain = field(240, 200, text);
    ASSERT_EQ(plain->numLines(), 2);
    const auto even = field(240, 200, text);
    even->setBalanced(true);
    EXPECT_EQ(even->numLines(), 2);
    // Two evened lines are each a little over half the text. The upper limit fails if nothing
    // moved, the lower one if the text became far too narrow.
    EXPECT_LT(even->textBounds().width, plain->textBounds().width * 0.75f);
    EXPECT_GT(even->textBounds().width, plain->textBounds().width * 0.4f);
    EXPECT_EQ(even->textBounds().height, plain->textBounds().height);

    const auto single = field(400, 200, text);
    single->setBalanced(true);
    EXPECT_EQ(single->numLines(), 1) << "A line that fits is not broken";
}

TEST_F(TextFieldTest, AlignsInItsBoxOrSizesTheBoxToItself)
{
    const auto text = field(200, 100, "seven seven");
    const float width = text->textBounds().width;
    EXPECT_THAT(text->textBounds(), IsRect((200 - width) / 2, 38, width, 24));
    text->setHAlign(HAlign::right);
    text->setVAlign(VAlign::bottom);
    EXPECT_THAT(text->textBounds(), IsRect(200 - width, 76, width, 24));

    text->setWidth(80);
    text->setAutoSize(AutoSize::vertical);
    // At width 80 the two words need two lines, and 2 * 24 = 48.
    EXPECT_NEAR(text->height(), 48, 1);
    text->setAutoSize(AutoSize::both);
    // Sizing both ways drops the limit of 80, so the text returns to one line and its first width.
    EXPECT_NEAR(text->width(), width, 1);
    EXPECT_NEAR(text->height(), 24, 1);
}

TEST_F(TextFieldTest, ShrinksAWordRatherThanSplittingIt)
{
    const auto text = field(110, 100, "Einstellungen");
    text->setAutoScale(true);
    EXPECT_EQ(text->numLines(), 1);
    EXPECT_THAT(text->fittedFontSize(), AllOf(Lt(20), Gt(14)));
    text->setText("OK");
    // The fit starts again from the set size of 20, not from the size the longer word was shrunk
    // to.
    EXPECT_EQ(text->fittedFontSize(), 20);
}

TEST_F(TextFieldTest, ReportsOnlyShownTextsThatAreClippedOrIllegible)
{
    field(60, 24, "too long to fit")->setName("Panel.txtClipped");
    field(40, 12, "far too small")->setAutoScale(true);
    field(60, 24, "a player's own words")->setMayOverflow(true);
    field(60, 24, "long but hidden")->setVisible(false);
    // Too narrow when created but wide enough before the loop runs, so the check must look at the
    // later state.
    field(60, 24, "widened in time")->setWidth(200);
    loop.advance(100ms);
    EXPECT_THAT(problems::all(), ElementsAre(HasSubstr("clipped in Panel.txtClipped"), HasSubstr("shrunk below 12")));
}

TEST_F(TextFieldTest, CaretsAndPointsAgree)
{
    const auto text = field(200, 100, "aéb\ncd");
    // "é" takes bytes 1 and 2, so 2 is left out as the middle of a character. Offset 4 is the end
    // of the first line and 5 the start of the second. The step of 2 to the right keeps the point
    // off the caret's own position.
    for (const size_t index : {0, 1, 3, 4, 5, 6, 7})
        EXPECT_EQ(text->indexAt(text->caretAt(index).center() + Point{2, 0}), index);
    EXPECT_GT(text->caretAt(5).y, text->caretAt(4).y);
}

TEST_F(TextFieldTest, OtherScriptsBorrowTheSystemsFonts)
{
    for (const char* text :
         {"Ann 月光", "달빛", "चाँदनी", "ضوء القمر", "אור ירח", "gg 👍🏽 ❤️", "\u2068Ann\u2069"})
        for (const bool bold : {false, true})
            EXPECT_THAT(TextLayout(text, {.bold = bold}, {500, 50}).lines.front().glyphs,
                        Each(Field(&TextLayout::Glyph::id, Ne(0u))))
                << text;
}

TEST_F(TextFieldTest, RightToLeftWordsAreTurnedRoundButNotTheirNumbers)
{
    // Bytes: a 0, alef 2, bet 4, the digits 7 and 8, gimel 10, z 13.
    const auto text = field(200, 30, "a \u05D0\u05D1 12 \u05D2 z");
    std::vector<size_t> letters{0, 2, 4, 7, 8, 10, 13};
    // Sorting the offsets by the x of their carets gives the order seen on screen. The stretch
    // from alef to gimel is reversed as a whole, yet 7 stays before 8, so the number still reads
    // 12.
    std::ranges::sort(letters, {}, [&](size_t index) { return text->caretAt(index).x; });
    EXPECT_THAT(letters, ElementsAre(0, 10, 7, 8, 4, 2, 13));
}

TEST_F(TextFieldTest, ControlsOfDirectionTurnNothingRound)
{
    // An embedding, an override, an isolate and two marks: each would show a name such as this one as "Ann34 12".
    for (const char* control : {"\u202B", "\u202E", "\u2067", "\u200F", "\u061C"}) {
        const std::string text = std::string("Ann") + control + "12 34";
        const auto shown = field(300, 30, text);
        std::vector<float> digits;
        for (const char digit : std::string_view("1234"))
            digits.push_back(shown->caretAt(text.find(digit)).x);
        // Finds the first neighbours whose x does not grow. Shown as "34 12", the digit 3 would
        // stand left of 2 and be caught.
        EXPECT_EQ(std::ranges::adjacent_find(digits, std::greater_equal()), digits.end()) << text;
    }
}

TEST_F(TextFieldTest, AScaledTextIsAsSharpAsOneOfThatSize)
{
    const auto text = field(60, 30, "Sharp");
    window.paint();
    text->setScale(2.5f);
    const Bitmap scaled = window.capture();
    // An opaque pixel already has one byte of 0xFF, its alpha, which the 200 * 100 allows for. The
    // further 1000 must come from white text, so two blank captures cannot pass as equal.
    EXPECT_GT(std::ranges::count(scaled.pixels, 0xFF), 200 * 100 + 1000);

    text->setScale(1);
    // The same size without scaling: 60 * 2.5 = 150, 30 * 2.5 = 75 and a font of 20 * 2.5 = 50.
    text->setSize(150, 75);
    text->setFontSize(50);
    EXPECT_TRUE(window.capture().pixels == scaled.pixels);
}

TEST_F(TextFieldTest, TextsOutliveAnOverflowingGlyphAtlas)
{
    field(200, 100, "Stays");
    const Bitmap before = window.capture();
    const auto flood = field(4000, 400, "ABCDEFGHMW");
    for (float size = 290; size < 305; ++size) {
        flood->setHAlign(HAlign::left);
        flood->setFontSize(size);
        // Painting at each step makes each size really get drawn: ten letters in 15 sizes, or 150
        // large glyphs.
        window.paint();
    }
    flood->dispose();
    EXPECT_TRUE(window.capture().pixels == before.pixels);
}

} // namespace
} // namespace lunaveil
