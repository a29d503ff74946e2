#pragma once

#include "platform/display/Image.h"

namespace lunaveil {

/// A player's picture, fitted into a rectangle of the layout. It is the anonymous one until a photo has loaded.
class PlayerPhoto : public Image {
public:
    explicit PlayerPhoto(std::string_view layoutKey);

    void load(std::string_view photoPath);
};

} // namespace lunaveil
