/*
 * Tours the gallery once in each language listed, in three window sizes, and fails if a tutorial
 * is not visited or a problem is reported. The ids expected come from the game's own data, so a
 * tutorial added there must turn up in the tour.
 */
#include "driver/gallery/Gallery.h"
#include "platform/base/Amf3.h"
#include "platform/base/Compression.h"
#include "platform/base/Diagnostics.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace lunaveil {
namespace {

using testing::IsEmpty;
using testing::IsSupersetOf;

std::vector<std::string> tutorialIds()
{
    const Value gameData = amf3::decode(zlib::inflate(files::read(files::programFolder() / "assets/mobileData.bin")));
    std::vector<std::string> ids;
    for (const Value& row : gameData["TUTORIALS"].items())
        ids.push_back(row["id"].text());
    return ids;
}

using GalleryIn = testing::TestWithParam<std::string>;

TEST_P(GalleryIn, NothingIsMissingOrClippedInAnyWindowShape)
{
    // Problems outlive a test, so they are cleared before the tour and again after it, lest one
    // test answer for another.
    problems::clear();
    const TempFolder folder;
    Gallery gallery({.folder = folder.path(),
                     .language = GetParam(),
                     .size = {1024, 768},
                     .paint = false,
                     .otherSizes = {{1366, 768}, {1792, 768}}});
    EXPECT_THAT(gallery.tour(), IsSupersetOf(tutorialIds()));
    EXPECT_THAT(problems::all(), IsEmpty());
    problems::clear();
}

// The language code becomes part of the test's name, where GoogleTest allows no hyphen.
INSTANTIATE_TEST_SUITE_P(Languages, GalleryIn,
                         testing::Values("en", "es", "de", "fr", "nl", "it", "pt", "tr", "el", "sv", "nb"),
                         [](const auto& language) { return language.param; });

} // namespace
} // namespace lunaveil
