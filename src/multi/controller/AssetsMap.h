#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lunaveil {

/// The paths of the packaged assets, grouped by the screen that needs them.
class AssetsMap {
public:
    using Paths = std::vector<std::string>;

    static constexpr std::string_view MergeProBold = "Merge Pro Bold";

    static std::string DATA_FILE_PATH();

    static Paths getStartAssets();
    static Paths getCommonAssets();
    static Paths getLobbyAssets();
    /// With the saloon's background when one is named.
    static Paths getGameAssets(std::string_view environment = {});
    static Paths getFirstRunAssets(std::string_view environment);
    static Paths getPreloadingAssets();
    static Paths getAllAssets(std::string_view environment = {});
    static std::string getGameBackground(std::string_view environment);
    static Paths getAllGameBackgrounds();

    /// The common assets, followed by those of one screen.
    static Paths withCommonAssets(const Paths& paths);
};

} // namespace lunaveil
