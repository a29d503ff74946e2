/*
 * Checks when a build does its work again and when it relies on what is stored. The first test
 * changes sources and outputs on disk and compares the names of the jobs that ran, and the second
 * counts how often the cache has to produce a value.
 */
#include "ContentFolder.h"

namespace lunaveil::content {
namespace {

using testing::ElementsAre;
using Building = ContentFolder;

TEST_F(Building, RunsOnlyTheJobsWhoseInputsOrOutputsChanged)
{
    std::vector<std::string> jobs{"a", "b"};
    const auto run = [&] {
        // Each run makes a new Build, so what it knows of earlier runs can only come from the
        // disk.
        Build build({relative(folder.path()), folder / "assets", folder / "state", folder / "cache"});
        for (const std::string& name : jobs) {
            build.add(name, {name == "a" ? build.source(name) : Path(name)}, [source = build.source(name)] {
                Outputs copies;
                for (const Path& file : filesIn(source))
                    copies[file.filename()] = readYaml(file).toText();
                return copies;
            });
        }
        return build.run();
    };
    write("a/one", "1");
    write("a/two", "2");
    write("b/three", "3");
    EXPECT_THAT(run(), ElementsAre("a", "b"));
    // The file is written anew with the same text, which must not count as a change.
    write("a/one", "1");
    EXPECT_THAT(run(), ElementsAre());

    remove(folder / "a/two");
    EXPECT_THAT(run(), ElementsAre("a"));
    EXPECT_FALSE(exists(folder / "assets/two"));
    remove(folder / "assets/three");
    EXPECT_THAT(run(), ElementsAre("b"));

    jobs.pop_back();
    EXPECT_THAT(run(), ElementsAre());
    EXPECT_FALSE(exists(folder / "assets/three")) << "a job that is gone leaves nothing behind";

    write("a/one", "[");
    // A lone bracket is no valid YAML, so the job throws while reading. The asset of the last good
    // run has to survive this.
    EXPECT_THROW(run(), ContentError);
    EXPECT_THROW(run(), ContentError) << "a failure must not pass for done";
    EXPECT_EQ(files::read(folder / "assets/one"), "1");
}

TEST_F(Building, TheCacheForgetsDamagedEntriesAndThoseOfOtherVersions)
{
    int made = 0;
    // The value tells how many calls there were, so a second "1" proves that the stored one was
    // used.
    const auto produce = [&] { return std::to_string(++made); };
    EXPECT_EQ(cache.remember("x", produce), "1");
    EXPECT_EQ(cache.remember("x", produce), "1");
    // The cache holds a single entry so far, so the first file is the one for x.
    files::write(filesIn(folder / "cache").at(0), "torn");
    EXPECT_EQ(cache.remember("x", produce), "2");
    EXPECT_EQ(Cache(folder / "cache", "2").remember("x", produce), "3");
}

} // namespace
} // namespace lunaveil::content
