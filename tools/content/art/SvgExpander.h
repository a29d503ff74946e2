#pragma once

#include "content/art/Expression.h"
#include "content/art/Picture.h"

#include <list>
#include <pugixml.hpp>

namespace lunaveil::content {

/// Turns one source, with its templates, loops and expressions, into pictures of plain SVG.
/// Throws ContentError.
class SvgExpander {
public:
    /// Reads the library's sources, the palette first.
    explicit SvgExpander(const Path& library);

    std::vector<Picture> expand(const Path& file);

    const Variables& variables() const { return _globals; }
    /// Throws Mistake.
    const Table& table(std::string_view name) const;

private:
    using Node = pugi::xml_node;

    struct Document {
        Path file;
        std::string text;
        pugi::xml_document xml;
    };

    /// The use of a template that is being expanded, inside the uses around it.
    struct Use {
        Node node;
        const Use* outer;
    };

    Evaluator evaluator(const Variables& variables) { return {variables, _random, &_definitions}; }
    std::string attribute(Node node, const char* name, const Variables& variables, std::string_view fallback = {});
    std::vector<double> numbers(Node node, const char* name, const Variables& variables,
                                std::initializer_list<size_t> counts, std::string_view fallback = {});
    const Document& documentOf(Node node) const;

    void expandChildren(Node parent, Variables& variables);
    void expandBlock(Node parent, const Variables& outer);
    void expandGuarded(Node node, Variables& variables);
    void expandElement(Node node, Variables& variables);
    void expandPicture(Node node, const Variables& variables);
    void expandRows(Node node, const Table& rows, const Variables& variables);
    void expandScatter(Node node, const Variables& variables);
    void expandAlong(Node node, const Variables& variables);
    void expandUse(Node node, Node definition, const Variables& variables);
    void expandSlot(const Variables& variables);
    void expandPlain(Node node, const Variables& variables);

    Table rowsOf(Node loop, const Variables& variables);
    std::string plainAttributes(Node node, const Variables& variables, const std::function<bool(const char*)>& isTaken);
    void inGroup(const std::string& attributes, const std::function<void()>& expandContent);
    std::string definitionsFor(const std::string& markup) const;

    std::list<Document> _documents;
    std::map<std::string, Node, std::less<>> _templates;
    std::map<std::string, Table, std::less<>> _tables;
    Definitions _definitions;
    Variables _globals;
    Random _random{1};
    std::vector<Picture> _pictures;
    /// The markup being written; null outside pictures and definitions.
    std::string* _out = nullptr;
    const Use* _use = nullptr;
    int _depth = 0;
    /// A source may define a library's template anew, but the library's own files may not.
    bool _readsLibrary = true;
};

} // namespace lunaveil::content
