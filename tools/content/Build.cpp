/*
 * Runs the jobs of one build and leaves out those whose inputs and outputs are as they were. Jobs
 * are gathered with add; run first deletes what vanished jobs left behind and then updates the
 * rest in parallel, each against its own note file. That note is named after the job, so no two
 * jobs may share a name.
 */
#include "content/Build.h"

#include "SourceHashes.h"
#include "content/Parallel.h"
#include "platform/base/Crypto.h"

#include <algorithm>
#include <ranges>
#include <span>

namespace lunaveil::content {

Build::Build(Folders folders)
    : _folders(std::move(folders)), _artCache(_folders.cache, ART_SOURCES_HASH),
      _cache(_folders.cache, ALL_SOURCES_HASH)
{
    // Steps name inputs by what `source` gave them, which must not be taken for a path within the folder again.
    _folders.content = absolute(_folders.content);
}

void Build::add(std::string name, std::vector<Path> inputs, std::function<Outputs()> produce)
{
    _jobs.push_back({std::move(name), std::move(inputs), std::move(produce)});
}

std::vector<std::string> Build::run()
{
    // Must come first: a file that moved from a vanished job to a new one would otherwise be
    // deleted after it was made.
    removeLeftovers();
    std::vector<std::string> ran(_jobs.size());
    // Each job writes to its own slot, so no lock is needed; skipped jobs leave it empty.
    inParallel(_jobs.size(), [&](size_t index) {
        if (update(_jobs[index]))
            ran[index] = _jobs[index].name;
    });
    std::erase(ran, "");
    return ran;
}

void Build::removeLeftovers() const
{
    for (const Path& noteFile : filesIn(_folders.state)) {
        if (std::ranges::find(_jobs, noteFile.filename().string(), &Job::name) != _jobs.end())
            continue;
        const auto note = split(files::read(noteFile), "\n");
        for (const std::string& name : note | std::views::drop(1))
            remove(_folders.assets / name);
        remove(noteFile);
    }
}

std::string Build::fingerprint(const Job& job) const
{
    // Starting from the compiler's own hash makes every job run again when the compiler changes.
    // Paths count too, so a renamed file has the same effect.
    Bytes digests = ALL_SOURCES_HASH;
    for (const Path& input : job.inputs) {
        const Path path = source(input);
        for (const Path& file : is_regular_file(path) ? std::vector{path} : filesIn(path))
            digests += file.string() + crypto::sha256(files::read(file));
    }
    return crypto::toHex(crypto::sha256(digests));
}

bool Build::update(const Job& job) const
{
    // A job's note is the fingerprint of its inputs and then the names of its outputs, one a line.
    const Path noteFile = _folders.state / job.name;
    const auto oldNote = split(files::readIfPresent(noteFile).value_or(""), "\n");
    const auto oldNames = std::span(oldNote).subspan(oldNote.empty() ? 0 : 1);
    const auto isPresent = [&](const std::string& name) { return exists(_folders.assets / name); };

    std::string note = fingerprint(job);
    if (!oldNote.empty() && oldNote.front() == note && std::ranges::all_of(oldNames, isPresent))
        return false;

    // Nothing old is touched before produce has succeeded. The note goes first and returns last,
    // so a half-replaced set of files has no note and the job runs again.
    const Outputs outputs = job.produce();
    remove(noteFile);
    for (const auto& [name, bytes] : outputs) {
        files::write(_folders.assets / name, bytes);
        note += "\n" + name;
    }
    for (const std::string& name : oldNames) {
        if (!outputs.contains(name))
            remove(_folders.assets / name);
    }
    files::write(noteFile, note);
    return true;
}

} // namespace lunaveil::content
