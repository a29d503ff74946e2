/*
 * Merges a folder of YAML files into one layout and spells out shorthands, expressions and
 * borrowed entries on the way. This takes two passes: join first collects everything as written
 * into one tree and refuses contradictions, then a Resolver expands each file against that tree.
 * The first pass must be complete before the second starts, since a `like` may name an entry of
 * any file. The second goes file by file so that an error can name its file. The styles serve as
 * models and are dropped at the end.
 */
#include "content/steps/Layout.h"

#include "content/art/Expression.h"

#include <cmath>
#include <fmt/format.h>

namespace lunaveil::content {

namespace {

// The depth counts nested lists, objects and borrowings together. It ends a circle of `like` with
// a Mistake instead of a stack overflow, but plain nesting deeper than this is refused too.
constexpr int MAX_DEPTH = 40;

/// The keys that a list of numbers stands for.
const std::map<std::string_view, std::vector<std::string_view>> SHORTHANDS = {
    {"at", {"x", "y"}}, {"size", {"width", "height"}}, {"box", {"x", "y", "width", "height"}}};

/// Objects are merged member by member; anything else replaces what was there.
void overlay(Value& base, const Value& over)
{
    // A key new to the base starts as null and so takes a clone, which keeps later merges into the
    // base from changing the source.
    for (const auto& [key, value] : over.members()) {
        Value& slot = base.editMembers()[key];
        if (slot.isObject() && value.isObject())
            overlay(slot, value);
        else
            slot = value.clone();
    }
}

/// Several files may add to one entry, but none may say again what another has said.
void join(Value& tree, const Value& addition, const Path& file, const std::string& path)
{
    // If one file sets Lobby.a and another Lobby.b, both are kept; if both set Lobby.a, the second
    // is refused with that full path in the message.
    for (const auto& [key, value] : addition.members()) {
        Value& slot = tree.editMembers()[key];
        if (slot.isNull())
            slot = value.clone();
        else if (slot.isObject() && value.isObject())
            join(slot, value, file, path + key + ".");
        else
            throw ContentError(file, fmt::format("{}{} is set in another file too", path, key));
    }
}

/// Spells out the shorthands, expressions and borrowings of entries. Throws Mistake.
class Resolver {
public:
    // Only references are kept, so all three arguments must outlive the resolver.
    Resolver(const Value& written, const Value& grids, const Variables& variables)
        : _written(written), _grids(grids), _variables(variables)
    {
    }

    Value resolve(const Value& source, int depth = 0) const
    {
        if (depth > MAX_DEPTH)
            throw Mistake("'like' goes round in a circle");
        if (source.isObject())
            return entry(source, depth);
        if (!source.isList())
            return scalar(source);
        Value list = Value::list();
        for (const Value& item : source.items())
            list.push(resolve(item, depth + 1));
        return list;
    }

private:
    Value entry(const Value& source, int depth) const
    {
        // Models are laid down first, in their order, and the entry's own members go on top. With
        // `like: [A, B]`, A = {x: 1, y: 2}, B = {y: 5} and an own x of 9, the result is {x: 9, y:
        // 5}.
        Value result = Value::object();
        const Value& like = source["like"];
        // A model is resolved before it is merged, so its `at` has already become x and y, and an
        // entry can override just one of them.
        for (const Value& model : like.isText() ? Value::List{like} : like.items())
            overlay(result, resolve(modelNamed(model.toText()), depth + 1));

        for (const auto& [key, value] : source.members()) {
            // Each level puts its key in front of the message, so an error deep inside reads as a
            // path such as "Lobby: title: at: 2 numbers are needed".
            try {
                if (key != "like")
                    overlay(result, membersFor(key, resolve(value, depth + 1)));
            } catch (const Mistake& mistake) {
                throw Mistake(fmt::format("{}: {}", key, mistake.what()));
            }
        }
        return result;
    }

    // Gives the members that one key stands for, ready to be merged: `at: [10, 20]` becomes {x:
    // 10, y: 20}. The value is resolved already, so the numbers in it may come from expressions.
    Value membersFor(const std::string& key, const Value& value) const
    {
        // modelNamed splits names at points, so an entry with a point in its key could not be
        // reached by its path.
        if (key.find('.') != key.npos)
            throw Mistake("a key cannot hold a point");
        // A list gives the rectangle itself, in the order of `box`, and stays under `grid`; a text
        // borrows the rectangle of the atlas picture with that name.
        if (key == "grid" && value.isList())
            return Value::object({{key, membersFor("box", value)}});
        if (key == "grid" && value.isText()) {
            if (!_grids.has(value.text()))
                throw Mistake(fmt::format("no atlas has a picture '{}' with a grid", value.text()));
            return Value::object({{key, _grids[value.text()]}});
        }

        const auto shorthand = SHORTHANDS.find(key);
        // A shorthand key with anything but a list is an ordinary member: `size: 24` stays `size`.
        if (shorthand == SHORTHANDS.end() || !value.isList())
            return Value::object({{key, value}});
        const auto& names = shorthand->second;
        if (value.size() != names.size() || !std::ranges::all_of(value.items(), &Value::isNumber))
            throw Mistake(fmt::format("{} numbers are needed", names.size()));
        Value members;
        for (size_t index = 0; index < names.size(); ++index)
            members.set(names[index], value[index]);
        return members;
    }

    Value scalar(const Value& source) const
    {
        if (source.isNull())
            throw Mistake("the value is missing (an unquoted # begins a comment)");
        if (!source.isText())
            return source;
        // A fresh generator with a fixed seed for each value keeps the output the same from build
        // to build, whatever the order in which values are resolved.
        Random random(1);
        const std::string& text = source.text();
        const Term term = text.starts_with('=') ? Evaluator{_variables, random}.evaluate(text.substr(1)) : Term(text);
        // Whole results are stored as integers, so 3.0 becomes 3 while 2.5 stays as it is.
        if (term.isNumber())
            return term.number() == std::round(term.number()) ? Value(std::llround(term.number())) : term.number();
        // Any text that parses as a colour is stored as its number, wherever it stands.
        if (const auto colour = Colour::parse(term.text()))
            return colour->rgb();
        return term.text();
    }

    const Value& modelNamed(const std::string& name) const
    {
        // A style wins over an entry of the same name. Otherwise the name is walked from the root,
        // so "Lobby.title" is `title` within `Lobby`, and a step that leads nowhere is caught by
        // the check below.
        const Value* model = &_written["styles"][name];
        if (model->isNull()) {
            model = &_written;
            for (const std::string& key : split(name, "."))
                model = &(*model)[key];
        }
        if (!model->isObject())
            throw Mistake(fmt::format("there is no style or entry '{}'", name));
        return *model;
    }

    const Value& _written;
    const Value& _grids;
    const Variables& _variables;
};

} // namespace

Value compileLayout(const Path& folder, const Value& grids, const Variables& variables)
{
    std::vector<std::pair<Path, Value>> sources;
    Value written = Value::object();
    for (const Path& file : filesIn(folder, ".yaml")) {
        // This reference holds only until the next emplace_back, which may move the elements, so
        // it must not be kept beyond this round.
        const Value& source = sources.emplace_back(file, readYaml(file)).second;
        // An empty file reads as null and is allowed; it adds nothing.
        if (!source.isNull() && !source.isObject())
            throw ContentError(file, "entries of the form 'View: ...' are needed");
        join(written, source, file, "");
    }

    const Resolver resolver(written, grids, variables);
    Value layout = Value::object();
    for (const auto& [file, source] : sources) {
        try {
            overlay(layout, resolver.resolve(source));
        } catch (const Mistake& mistake) {
            throw ContentError(file, mistake.what());
        }
    }
    layout.erase("styles");
    return layout;
}

} // namespace lunaveil::content
