#include "content/steps/Steps.h"

namespace lunaveil::content {

void addAllSteps(Build& build)
{
    // The slow ones come first, so that the quick ones fill the gaps.
    for (const auto step : {
             addBackdrops,
             addMusic,
             addAtlases,
             addBundles,
             addLoosePictures,
             addSoundLibrary,
             addFlags,
             addFonts,
             addGameData,
             addServerData,
         })
        step(build);
}

} // namespace lunaveil::content
