#pragma once

#include "content/art/SvgExpander.h"
#include "platform/clips/Timeline.h"

namespace lunaveil::content {

/// Works out the timelines that the YAML files of a bundle's folder describe. Throws ContentError.
class ClipCompiler {
public:
    /// `pictures` must outlive the compiler.
    ClipCompiler(const Path& folder, const Path& library, const std::vector<Picture>& pictures);

    /// Nested timelines come before those that hold them. A picture layer's pivot is its picture's origin.
    std::vector<Timeline> compile();

private:
    struct Source {
        Path file;
        Value description;
        Variables variables;
        std::optional<uint32_t> index;
        bool begun = false;
    };

    /// When a layer shows, in seconds of its timeline.
    struct Span {
        double from;
        double life;
    };

    void readSources(const Path& file);
    void forEachCopy(const Value& description, const Variables& outer, Random& random,
                     const std::function<void(const Variables&)>& visit) const;

    uint32_t compileNamed(const std::string& name);
    uint32_t compileTimeline(Timeline timeline, const Value& description, double length, const Variables& variables,
                             Random& random);
    void addLayers(Timeline& timeline, const Value& description, const Variables& outer, uint64_t seed);
    void addLayer(Timeline& timeline, const Value& description, const Variables& variables, Random& random);
    std::vector<Timeline::Layer> subjectsOf(const Value& description, Span span, const Variables& variables,
                                            Random& random);
    std::vector<const Picture*> picturesLike(const std::string& pattern) const;

    SvgExpander _library;
    const std::vector<Picture>& _pictures;
    std::map<std::string, Source> _sources;
    std::vector<Timeline> _timelines;
};

} // namespace lunaveil::content
