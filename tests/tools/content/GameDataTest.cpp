/*
 * Checks the steps that turn YAML into layouts and texts for the game. Each test compiles a good
 * set of files and compares it with the JSON expected, then overwrites one file with one mistake
 * after another and compares how the complaint begins. The other files stay as they were, so a
 * case is judged together with them.
 */
#include "ContentFolder.h"

#include "content/steps/Layout.h"
#include "content/steps/Texts.h"
#include "platform/base/Json.h"

namespace lunaveil::content {
namespace {

using GameData = ContentFolder;

TEST_F(GameData, LayoutFilesAreMergedAndSpeltOut)
{
    write("styles.yaml", "styles: {body: {size: 20, color: '#FF0000', offsets: {x: 1, y: 2}}}");
    write("a.yaml", "View: {title: {like: body, box: [=middle - 2, 0, 30, 40], offsets: {y: 5}}, back: {grid: plate}}");
    write("b.yaml", "View: {note: {like: View.title, size: [7, 8], color: 0x10}, bar: {grid: [1, 2, 3, 4], gap: '5'}}");
    Variables variables;
    variables.set("middle", 512);
    // The folder is read again on each call, so the same function serves the good files and the
    // broken ones.
    const auto compile = [&] { return compileLayout(folder.path(), json::parse(R"({"plate": {"x": 9}})"), variables); };

    // Offsets are merged field by field: the style's x of 1 stays and the title's y of 5 replaces
    // 2. The box starts at 512 - 2 = 510. The note takes over the finished title, and its size,
    // being a pair, sets width and height and leaves the size of 20 alone. The name plate is
    // replaced by the atlas entry, and the quoted gap stays text.
    EXPECT_EQ(compile(), json::parse(R"({"View": {
        "title": {"size": 20, "color": 16711680, "offsets": {"x": 1, "y": 5}, "x": 510, "y": 0, "width": 30, "height": 40},
        "note": {"size": 20, "color": 16, "offsets": {"x": 1, "y": 5}, "x": 510, "y": 0, "width": 7, "height": 8},
        "back": {"grid": {"x": 9}},
        "bar": {"grid": {"x": 1, "y": 2, "width": 3, "height": 4}, "gap": "5"}}})"));

    // The first case clashes with the gap in b.yaml. In the fifth, the unquoted # begins a YAML
    // comment, so the color is left without a value.
    const std::pair<const char*, const char*> cases[] = {
        {"View: {bar: {gap: 6}}", "c.yaml: View.bar.gap is set in another file too"},
        {"A: {b: {like: bodi}}", "c.yaml: A: b: there is no style or entry 'bodi'"},
        {"A: {b: {like: A.b}}", "c.yaml: A: b: 'like' goes round in a circle"},
        {"A: {grid: none}", "c.yaml: A: grid: no atlas has a picture 'none'"},
        {"A:\n  color: #FFFFFF", "c.yaml: A: color: the value is missing"},
        {"A: 1\nA: 2", "c.yaml:2: the key 'A' is repeated"}};
    for (const auto& [yaml, complaint] : cases) {
        write("c.yaml", yaml);
        EXPECT_THAT(complaintAbout(compile), testing::StartsWith(complaint));
    }
}

TEST_F(GameData, EveryLanguageNeedsEveryKeyAndArgument)
{
    // The line break is expected as %n, and the price as the text 1.50, not as a number that would
    // lose its zero.
    write("en/a.yaml", "won: \"%0 beat\\n%1\"\nprice: 1.50");
    // A translation may use the arguments in another order, as long as it has the same ones.
    write("de/a.yaml", "won: '%1 verlor gegen %0'\nprice: 1,50");
    const auto compile = [&] { return compileTexts(folder.path(), {"en", "de"}); };
    EXPECT_EQ(compile()[0], json::parse(R"({"id": "en", "keys": {"won": "%0 beat%n%1", "price": "1.50"}})"));

    // In the second case %10 has to be read as argument 10. Taken for %1 and a zero, it would
    // pass.
    const std::pair<const char*, const char*> cases[] = {
        {"won: '%0 %1'", "de/a.yaml: 'price' is missing"},
        {"won: '%0 %10'\nprice: x", "de/a.yaml: 'won' must have the arguments"},
        {"won: '%0 %1'\nprice:", "de/a.yaml: 'price' has no text"},
        {"won: '%0 %1'\nprice: x\nextra: x", "de/a.yaml: 'extra' has no original"}};
    for (const auto& [yaml, complaint] : cases) {
        write("de/a.yaml", yaml);
        EXPECT_THAT(complaintAbout(compile), testing::StartsWith(complaint));
    }
}

} // namespace
} // namespace lunaveil::content
