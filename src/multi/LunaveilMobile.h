#pragma once

#include "multi/GameBase.h"

namespace lunaveil {

/// The entry class: the native root in the phone and tablet environment, with the packaged splash picture.
class LunaveilMobile : public GameBase {
public:
    static constexpr std::string_view SplashScreen = "assets/splash.jpg";

    using GameBase::GameBase;

    void init(const StartParameters& parameters) override;

private:
    void showPreloading() override;
};

} // namespace lunaveil
