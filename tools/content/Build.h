#pragma once

#include "content/Cache.h"

#include <map>

namespace lunaveil::content {

/// File contents by their path inside the assets folder.
using Outputs = std::map<std::string, Bytes>;

/// One run of the compiler: it gathers jobs and then runs, side by side, those whose inputs have changed.
class Build {
public:
    struct Folders {
        Path content;
        Path assets;
        /// Where it notes what each job last made.
        Path state;
        Path cache;
    };

    explicit Build(Folders folders);

    Path source(const Path& relative) const { return _folders.content / relative; }
    /// For drawn things; it outlives changes to the rest of the compiler.
    const Cache& artCache() const { return _artCache; }
    /// For any other costly work.
    const Cache& cache() const { return _cache; }

    /// `inputs` are files or whole folders, absolute or within the content folder. `produce` runs on any thread.
    void add(std::string name, std::vector<Path> inputs, std::function<Outputs()> produce);
    /// Returns the names of the jobs that ran. Throws the first failure, and leaves that job's old files in place.
    std::vector<std::string> run();

private:
    struct Job {
        std::string name;
        std::vector<Path> inputs;
        std::function<Outputs()> produce;
    };

    /// The files of jobs whose source is gone.
    void removeLeftovers() const;
    std::string fingerprint(const Job& job) const;
    bool update(const Job& job) const;

    Folders _folders;
    Cache _artCache;
    Cache _cache;
    std::vector<Job> _jobs;
};

} // namespace lunaveil::content
