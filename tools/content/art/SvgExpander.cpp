/*
 * Walks the XML of a source and writes plain SVG to the string behind _out. The constructor
 * expands the library first and leaves its variables, tables, templates and definitions in the
 * members, where later sources find them. Control passes from expandChildren through expandGuarded
 * to expandElement, which picks a handler by tag name; the handlers come back to expandChildren or
 * expandBlock for the content. All draws come from _random, so the order of evaluation decides the
 * numbers. A finished picture gets the shared definitions it refers to added at its end.
 */
#include "content/art/SvgExpander.h"

#include "content/art/Curve.h"

#include <fmt/format.h>
#include <set>

namespace lunaveil::content {

namespace {

// Counts nested nodes, not only template uses: a template that reaches itself through an if spends
// two levels a round and is stopped after about 100 rounds.
constexpr int MAX_DEPTH = 200;
constexpr double MAX_SIDE = 4096;

using Names = std::set<std::string_view>;

const Names SHAPES = {"circle", "ellipse", "line", "path", "polygon", "polyline", "rect"};
const Names DEFINITIONS = {"clipPath", "filter",  "linearGradient", "marker",
                           "mask",     "pattern", "radialGradient", "symbol"};
const Names OTHER_ELEMENTS = {"defs", "g", "stop", "svg", "text", "tspan", "use"};
// In a scatter, turn and zoom are ranges for the single copies. They are held back from
// plainAttributes, which would otherwise transform the whole group with them too.
const Names SCATTER_SETTINGS = {"count", "area", "ground", "zoom", "turn"};

// The parser has already decoded entities, so special characters must be encoded again on output.
// The double quote is included because the result also goes into quoted attributes.
std::string escaped(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        if (c == '&' || c == '<' || c == '"')
            result += fmt::format("&#{};", static_cast<int>(c));
        else
            result += c;
    }
    return result;
}

int lineAt(std::string_view text, ptrdiff_t offset)
{
    return 1 + static_cast<int>(std::ranges::count(text.substr(0, static_cast<size_t>(offset)), '\n'));
}

/// True for a shape whose opacity can go on its paint, which spares the renderer a layer the size of the picture.
bool hasOnePaint(pugi::xml_node node)
{
    // Where fill and stroke are both painted they overlap, and an opacity on each would let the
    // fill show through the stroke. With no stroke, or with fill none, only one paint is seen and
    // the result is the same.
    const bool oneOfTwo = !node.attribute("stroke") || node.attribute("fill").value() == std::string_view("none");
    return SHAPES.contains(node.name()) && oneOfTwo && !node.attribute("filter") && !node.attribute("fill-opacity") &&
           !node.attribute("stroke-opacity");
}

} // namespace

SvgExpander::SvgExpander(const Path& library)
{
    auto sources = filesIn(library, ".svg");
    // Sources are expanded in this order and see only what has been set by then, so the palette's
    // values are there for the rest. Being stable, the partition leaves the others in the order of
    // filesIn.
    std::ranges::stable_partition(sources, [](const Path& source) { return source.stem() == "palette"; });
    for (const Path& source : sources)
        expand(source);
    _readsLibrary = false;
}

std::vector<Picture> SvgExpander::expand(const Path& file)
{
    // Documents are kept as long as the expander, because _templates holds nodes of their trees
    // and error messages count lines in their text. A list leaves the earlier ones in place as it
    // grows.
    Document& document = _documents.emplace_back();
    document.file = file;
    document.text = files::read(file);
    // Line breaks in attributes are kept, since they end the rows of a loop.
    const auto parsed = document.xml.load_buffer(document.text.data(), document.text.size(),
                                                 pugi::parse_default & ~pugi::parse_wconv_attribute);
    if (!parsed)
        throw ContentError(file, parsed.description(), lineAt(document.text, parsed.offset));

    // Each source starts from the same seed, so its draws do not depend on how many were made for
    // the sources before it.
    _random = Random(1);
    // The root element itself is not interpreted. Its children run directly in _globals, so a let
    // at the top level stays visible to later sources.
    expandChildren(document.xml.document_element(), _globals);
    return std::exchange(_pictures, {});
}

const Table& SvgExpander::table(std::string_view name) const
{
    const auto found = _tables.find(name);
    if (found == _tables.end())
        throw Mistake(fmt::format("there is no table '{}'", name));
    return found->second;
}

std::string SvgExpander::attribute(Node node, const char* name, const Variables& variables, std::string_view fallback)
{
    // An empty fallback means the attribute is required. One that is present but empty passes this
    // test.
    if (!node.attribute(name) && fallback.empty())
        throw Mistake(fmt::format("<{}> needs a '{}'", node.name(), name));
    return node.attribute(name) ? evaluator(variables).fill(node.attribute(name).value()) : std::string(fallback);
}

std::vector<double> SvgExpander::numbers(Node node, const char* name, const Variables& variables,
                                         std::initializer_list<size_t> counts, std::string_view fallback)
{
    std::vector<double> result;
    for (const std::string& word : split(attribute(node, name, variables, fallback), " ,\n"))
        result.push_back(Term::parse(word).number());
    // Callers index the result without further checks, up to the smallest count they allow, and
    // rely on this test for it.
    if (std::ranges::find(counts, result.size()) == counts.end())
        throw Mistake(fmt::format("'{}' takes {} numbers", name, fmt::join(counts, " or ")));
    return result;
}

const SvgExpander::Document& SvgExpander::documentOf(Node node) const
{
    // The result is used without a test for the end, so the node must belong to a tree in
    // _documents.
    return *std::ranges::find_if(_documents, [&](const Document& document) { return document.xml == node.root(); });
}

void SvgExpander::expandChildren(Node parent, Variables& variables)
{
    for (const Node child : parent.children())
        expandGuarded(child, variables);
}

// A let in the block lands in this new scope and ends with it, whereas expandChildren lets it
// reach the caller's scope, as happens inside an if.
void SvgExpander::expandBlock(Node parent, const Variables& outer)
{
    Variables variables(&outer);
    expandChildren(parent, variables);
}

// Each child node passes through here, which gives a Mistake raised deep in the code the file and
// line of the node being expanded.
void SvgExpander::expandGuarded(Node node, Variables& variables)
{
    try {
        if (++_depth > MAX_DEPTH)
            throw Mistake("a template uses itself without end");
        // Holds the outer generator while a seed is in force. The seed itself is still evaluated
        // with the outer one, and is rounded, so 2.6 counts as 3.
        std::optional<Random> outerChance;
        if (node.attribute("seed")) {
            const double seed = numbers(node, "seed", variables, {1})[0];
            outerChance = std::exchange(_random, Random(static_cast<uint64_t>(std::llround(seed))));
        }
        // pugi::parse_default drops comments and blank text, so what is left besides elements is
        // text or CDATA. Outside pictures and definitions it is passed over without being
        // evaluated.
        if (node.type() == pugi::node_element)
            expandElement(node, variables);
        else if (_out)
            *_out += escaped(evaluator(variables).fill(node.value()));
        // After a seeded node the outer draws go on where they stopped, so changes inside it do
        // not shift what follows. Without a seed this assigns _random to itself and the draws
        // simply continue.
        _random = outerChance.value_or(_random);
        --_depth;
    } catch (const Mistake& mistake) {
        std::string reason = mistake.what();
        // The line of the node may lie in a template, so the innermost use is named as well.
        if (_use) {
            const Document& user = documentOf(_use->node);
            reason += fmt::format(" (used at {}:{})", user.file.filename().string(),
                                  lineAt(user.text, _use->node.offset_debug()));
        }
        const Document& document = documentOf(node);
        throw ContentError(document.file, reason, lineAt(document.text, node.offset_debug()));
    }
}

void SvgExpander::expandElement(Node node, Variables& variables)
{
    const std::string_view name = node.name();
    if (name == "let") {
        // Each value is set before the next is evaluated, so a later attribute of the same let can
        // use an earlier one.
        for (const auto& value : node.attributes())
            variables.set(value.name(), Term::parse(evaluator(variables).fill(value.value())));
    } else if (name == "template") {
        // A new name yields a null node here, which the test below lets pass. The same node may
        // come by again, as in a loop. The body is not expanded until the template is used, and
        // then sees the variables of that place.
        Node& definition = _templates[attribute(node, "name", variables)];
        if (_readsLibrary && definition && definition != node)
            throw Mistake(
                fmt::format("{} has a template of this name", documentOf(definition).file.filename().string()));
        definition = node;
    } else if (name == "table") {
        _tables[attribute(node, "name", variables)] =
            Table::parse(attribute(node, "columns", variables), evaluator(variables).fill(node.child_value()));
    } else if (name == "if") {
        const bool holds = evaluator(variables).evaluate(attribute(node, "test", variables)).truthy();
        // Blank text and comments are no nodes in the tree, so the next sibling of an if is its
        // else even with line breaks between them. After the last node it is null, with an empty
        // name.
        const Node next = node.next_sibling();
        if (holds || next.name() == std::string_view("else"))
            expandChildren(holds ? node : next, variables);
    } else if (name == "else") {
        // The if before it has already expanded this branch when needed, so here only its place is
        // checked. Text between the two is an error, because the previous sibling is then not the
        // if.
        if (node.previous_sibling().name() != std::string_view("if"))
            throw Mistake("<else> must follow a closed <if>");
    } else if (name == "picture") {
        expandPicture(node, variables);
    } else if (name == "for") {
        expandRows(node, rowsOf(node, variables), variables);
    } else if (name == "repeat") {
        // Besides the counter, the passes get n, the number of passes, and u, which runs from 0 to
        // 1.
        const Table passes =
            Table::counting(attribute(node, "as", variables, "i"), numbers(node, "count", variables, {1})[0]);
        const auto isSetting = [](std::string_view key) { return key == "count" || key == "as"; };
        // The remaining attributes go on one group around all passes, not on each pass.
        inGroup(plainAttributes(node, variables, isSetting), [&] { expandRows(node, passes, variables); });
    } else if (name == "scatter") {
        const auto isSetting = [](std::string_view key) { return SCATTER_SETTINGS.contains(key); };
        inGroup(plainAttributes(node, variables, isSetting), [&] { expandScatter(node, variables); });
    } else if (name == "along") {
        const auto isSetting = [](std::string_view key) { return key == "curve" || key == "step"; };
        inGroup(plainAttributes(node, variables, isSetting), [&] { expandAlong(node, variables); });
    } else if (name == "slot") {
        expandSlot(variables);
    } else if (const auto definition = _templates.find(name); definition != _templates.end()) {
        // Templates are looked up after the built-in tags and before plain SVG, so one named rect
        // replaces the SVG element, while one named for is not reached.
        expandUse(node, definition->second, variables);
    } else {
        expandPlain(node, variables);
    }
}

void SvgExpander::expandPicture(Node node, const Variables& variables)
{
    if (_out)
        throw Mistake("a picture cannot lie inside another");
    // The last document is the source being expanded, so a picture that comes out of a library
    // template still counts as that source's own.
    Picture picture{.name = attribute(node, "name", variables), .file = _documents.back().file};
    const auto size = numbers(node, "size", variables, {2});
    // A side of exactly 4096 passes, a side of 0 does not.
    if (std::ranges::min(size) <= 0 || std::ranges::max(size) > MAX_SIDE)
        throw Mistake(fmt::format("a picture's sides must lie between 0 and {}", MAX_SIDE));
    picture.size = {float(size[0]), float(size[1])};

    if (attribute(node, "origin", variables, "0 0") == "center") {
        picture.origin = {picture.size.width / 2, picture.size.height / 2};
    } else {
        const auto origin = numbers(node, "origin", variables, {2}, "0 0");
        picture.origin = {float(origin[0]), float(origin[1])};
    }
    if (node.attribute("grid")) {
        const auto grid = numbers(node, "grid", variables, {4});
        // The grid is left, top, width and height. In a picture 100 wide, a left of 30 and a width
        // of 80 reach 110 and are refused.
        if (std::ranges::min(grid) < 0 || grid[0] + grid[2] > size[0] || grid[1] + grid[3] > size[1])
            throw Mistake("the grid reaches outside the picture");
        picture.grid = Rect{float(grid[0]), float(grid[1]), float(grid[2]), float(grid[3])};
    }
    picture.detail = std::clamp(float(numbers(node, "detail", variables, {1}, "1")[0]), 0.01f, 4.f);

    // Starting afresh makes the variants of a picture agree, and keeps an edit from changing its neighbours.
    const Random outerChance = node.attribute("seed") ? _random : std::exchange(_random, Random(1));
    // _out points into a local object, so it must be null again before the picture is moved into
    // _pictures.
    _out = &picture.markup;
    expandBlock(node, variables);
    _out = nullptr;
    // Without a seed this resumes the surrounding draws; with one, expandGuarded does so after the
    // return.
    _random = outerChance;

    // Of two equal ids the first counts, so a picture's own definitions win over shared ones.
    picture.markup += definitionsFor(picture.markup);
    _pictures.push_back(std::move(picture));
}

// The first attribute found decides the form: each brings its own rows, table names a stored one,
// and otherwise every attribute is a list of choices to combine.
Table SvgExpander::rowsOf(Node loop, const Variables& variables)
{
    if (loop.attribute("each"))
        return Table::parse(attribute(loop, "each", variables), attribute(loop, "rows", variables));
    if (loop.attribute("table")) {
        // This is a copy, so dropping rows leaves the stored table whole for other loops.
        Table rows = table(attribute(loop, "table", variables));
        if (loop.attribute("only")) {
            const auto wanted = split(attribute(loop, "only", variables));
            // Rows are matched by the text of their first column and stay in table order, whatever
            // the order in only. Their i is kept too: the third row alone still has i = 2.
            std::erase_if(rows.rows, [&](const auto& row) { return std::ranges::count(wanted, row[0].text()) == 0; });
            // With two words wanted and one row left, some word has matched nothing.
            if (rows.rows.size() < wanted.size())
                throw Mistake(fmt::format("the table lacks a row of '{}'", fmt::join(wanted, " ")));
        }
        return rows;
    }
    // For instance, size with 1 2 and side with a b give four passes, in which side changes
    // fastest; sizeIndex and sideIndex hold the positions.
    std::vector<std::pair<std::string, std::string>> choices;
    for (const auto& choice : loop.attributes())
        choices.emplace_back(choice.name(), evaluator(variables).fill(choice.value()));
    return Table::combinations(choices);
}

void SvgExpander::expandRows(Node node, const Table& rows, const Variables& variables)
{
    // The scope returned by row() is a temporary that lasts until expandBlock returns, which the
    // inner scope needs, as it points to it.
    for (size_t index = 0; index < rows.rows.size(); ++index)
        expandBlock(node, rows.row(index, variables));
}

// Places every copy before expanding any, since the copies must be sorted by y first. Content is
// therefore drawn from _random only after all the places.
void SvgExpander::expandScatter(Node node, const Variables& variables)
{
    struct Copy {
        double y;
        std::string transform;
        Variables variables;
    };

    const Table passes = Table::counting("i", numbers(node, "count", variables, {1})[0]);
    const auto area = numbers(node, "area", variables, {4});
    const auto zoom = numbers(node, "zoom", variables, {1, 2}, "1");
    const auto turn = numbers(node, "turn", variables, {1, 2}, "0");
    const std::string ground = attribute(node, "ground", variables, "0");

    std::vector<Copy> copies;
    for (size_t index = 0; index < passes.rows.size(); ++index) {
        // x is set before ground is evaluated, so the ground can follow x. With an area from 100,
        // a height of 20, a draw of 0.5 and a ground of 7, y becomes 100 + 10 + 7 = 117.
        Variables own = passes.row(index, variables);
        const double x = area[0] + _random.next() * area[2];
        own.set("x", x);
        double y = area[1] + _random.next() * area[3];
        y += evaluator(own).evaluate(ground).number();
        own.set("y", y);
        // A single number is both front and back, which makes the range one value wide. Changing
        // the order of the draws in this loop changes the scattered result.
        const double angle = _random.between(turn.front(), turn.back());
        const double scale = _random.between(zoom.front(), zoom.back());
        copies.push_back(
            {y,
             fmt::format(R"x( transform="translate({:.2f} {:.2f}) rotate({:.2f}) scale({:.3f})")x", x, y, angle, scale),
             std::move(own)});
    }
    // SVG paints later elements over earlier ones, so copies further down end up in front. Equal y
    // keeps the counting order, and i still tells the order of placing.
    std::ranges::stable_sort(copies, {}, &Copy::y);
    for (const Copy& copy : copies)
        inGroup(copy.transform, [&] { expandBlock(node, copy.variables); });
}

void SvgExpander::expandAlong(Node node, const Variables& variables)
{
    const auto stations =
        Curve::parse(attribute(node, "curve", variables)).stations(numbers(node, "step", variables, {1})[0]);
    // Gives each station i, n and u, and refuses a step so small that the stations exceed the
    // limit of Table::counting.
    const Table passes = Table::counting("i", static_cast<double>(stations.size()));
    for (size_t index = 0; index < stations.size(); ++index) {
        const auto& [position, heading] = stations[index];
        Variables own = passes.row(index, variables);
        own.set("x", double(position.x));
        own.set("y", double(position.y));
        own.set("heading", heading);
        // The copy is only moved, not turned; content that should follow the curve has to use
        // heading itself.
        inGroup(fmt::format(R"x( transform="translate({:.2f} {:.2f})")x", position.x, position.y),
                [&] { expandBlock(node, own); });
    }
}

void SvgExpander::expandUse(Node node, Node definition, const Variables& variables)
{
    Variables parameters(&variables);
    // A given value is evaluated in the scope of the use, a default in the scope of the parameters
    // set so far. If h defaults to twice w, a use that gives only w = 4 gets h = 8.
    for (const auto& parameter : definition.attributes()) {
        const auto given = node.attribute(parameter.name());
        // The definition's name attribute is the template's own name and becomes a parameter only
        // if the use gives a name too.
        if (given || parameter.name() != std::string_view("name")) {
            const auto value = given ? evaluator(variables).fill(given.value()) //
                                     : evaluator(parameters).fill(parameter.value());
            parameters.set(parameter.name(), Term::parse(value));
        }
    }
    // Parameters are held back from the group; other attributes of the use, such as at or opacity,
    // apply to the template's whole content.
    const auto isParameter = [&](const char* key) { return static_cast<bool>(definition.attribute(key)); };
    inGroup(plainAttributes(node, variables, isParameter), [&] {
        // The uses form a chain through the stack, with the innermost first. expandSlot and error
        // messages read it, so it must be set back when the content is done.
        const Use use{node, _use};
        _use = &use;
        expandChildren(definition, parameters);
        _use = use.outer;
    });
}

void SvgExpander::expandSlot(const Variables& variables)
{
    if (!_use)
        throw Mistake("<slot> belongs in a template");
    // The slot's content was written at the place of use, so a slot inside it belongs to the next
    // template outward. Without this step it would find the same use and expand itself again. The
    // variables are still those of the template, so the content can read its parameters.
    const Use* use = std::exchange(_use, _use->outer);
    expandBlock(use->node, variables);
    _use = use;
}

void SvgExpander::expandPlain(Node node, const Variables& variables)
{
    const std::string_view name = node.name();
    // Filter primitives are known by fe and a capital letter: feBlend passes, fence does not.
    // Index 2 is at worst the closing zero of the name.
    if (!SHAPES.contains(name) && !DEFINITIONS.contains(name) && !OTHER_ELEMENTS.contains(name) &&
        !(name.starts_with("fe") && std::isupper(static_cast<unsigned char>(node.name()[2]))))
        throw Mistake(fmt::format("<{}> is neither an SVG element nor a template", name));
    if (name == "feDropShadow")
        throw Mistake("feDropShadow would hide its element; use filter=\"{shadow(dy, r)}\"");

    if (_out) {
        *_out += fmt::format("<{}{}>", name, plainAttributes(node, variables, [](const char*) { return false; }));
        expandBlock(node, variables);
        *_out += fmt::format("</{}>", name);
    } else if (name == "defs") {
        expandBlock(node, variables);
    } else if (node.attribute("id")) {
        // Outside a picture, an element with an id is expanded into a string of its own. With _out
        // set, the call below takes the writing branch. The text is stored with its expressions
        // already filled in, and a later element of the same id replaces it.
        std::string markup;
        _out = &markup;
        expandPlain(node, variables);
        _out = nullptr;
        _definitions[attribute(node, "id", variables)] = std::move(markup);
    } else {
        throw Mistake(fmt::format("<{}> lies in no <picture> and has no id", name));
    }
}

std::string SvgExpander::plainAttributes(Node node, const Variables& variables,
                                         const std::function<bool(const char*)>& isTaken)
{
    std::string written;
    // Collected apart from the rest, so that their order in the source does not matter.
    std::map<std::string_view, std::string> transforms;
    for (const auto& given : node.attributes()) {
        const std::string_view name = given.name();
        // The seed has been used up by expandGuarded and means nothing in SVG.
        if (name == "seed" || isTaken(given.name()))
            continue;
        if (name == "box") {
            const auto box = numbers(node, "box", variables, {4});
            written += fmt::format(R"( x="{}" y="{}" width="{}" height="{}")", box[0], box[1], box[2], box[3]);
        } else if (name == "at") {
            transforms[name] = fmt::format("translate({}) ", fmt::join(numbers(node, "at", variables, {2}), " "));
        } else if (name == "turn") {
            // As in SVG, three numbers are an angle and the point to turn around.
            transforms[name] = fmt::format("rotate({}) ", fmt::join(numbers(node, "turn", variables, {1, 3}), " "));
        } else if (name == "zoom") {
            transforms[name] = fmt::format("scale({}) ", fmt::join(numbers(node, "zoom", variables, {1, 2}), " "));
        } else if (const std::string value = escaped(evaluator(variables).fill(given.value())); name == "transform") {
            transforms[name] = value;
        } else if (name == "opacity" && hasOnePaint(node)) {
            written += fmt::format(R"( fill-opacity="{0}" stroke-opacity="{0}")", value);
        } else {
            written += fmt::format(R"( {}="{}")", name, value);
        }
    }
    if (!transforms.empty()) {
        // SVG applies the rightmost transform first, so content is scaled, then turned, then
        // moved. With at 10 0 and zoom 2, the point 3 0 lands at 16 0. A kind that was not given
        // yields an empty string.
        written += fmt::format(R"( transform="{}{}{}{}")", transforms["at"], transforms["turn"], transforms["zoom"],
                               transforms["transform"]);
    }
    return written;
}

void SvgExpander::inGroup(const std::string& attributes, const std::function<void()>& expandContent)
{
    // Without attributes there is no group, which a clip path could not hold.
    const bool grouped = _out && !attributes.empty();
    if (grouped)
        *_out += "<g" + attributes + ">";
    // Content is expanded even if nothing is being written, so templates, tables and definitions
    // inside a loop at the top level still register.
    expandContent();
    if (grouped)
        *_out += "</g>";
}

// Follows references from the markup into the shared definitions and on into those that they refer
// to, such as a gradient that takes its stops from another.
std::string SvgExpander::definitionsFor(const std::string& markup) const
{
    std::string used;
    // The names are views into the markup and the stored definitions, which stay unchanged here.
    // Views into used would break as it grows. Each id is handled once, which also ends circles of
    // references.
    Names seen;
    for (std::vector<std::string_view> unread = {markup}; !unread.empty();) {
        const std::string_view text = unread.back();
        unread.pop_back();
        for (const std::string_view opening : {"url(#", "href=\"#"}) {
            for (size_t at = text.find(opening); at != text.npos; at = text.find(opening, at)) {
                at += opening.size();
                // The id ends at the bracket or quote that closes the reference.
                const std::string_view id = text.substr(at, text.find_first_of(")\"", at) - at);
                if (!seen.insert(id).second)
                    continue;
                if (const auto found = _definitions.find(id); found != _definitions.end()) {
                    used += found->second;
                    unread.push_back(found->second);
                } else if (const auto mark = fmt::format(" id=\"{}\"", id);
                           markup.find(mark) == markup.npos && used.find(mark) == used.npos) {
                    // An id that is not shared must occur in the picture itself or in a definition
                    // already added.
                    throw Mistake(fmt::format("the picture refers to '#{}', which is not defined before it", id));
                }
            }
        }
    }
    return "<defs>" + used + "</defs>";
}

} // namespace lunaveil::content
