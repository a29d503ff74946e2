/*
 * Decodes timelines and throws if a layer's last frame has a pose that is not a number or no
 * usable nested frame.
 */
#include "Fuzz.h"

#include "platform/clips/Timeline.h"

void lunaveil::fuzz(ByteView input)
{
    const auto all = timelines::decode(input);
    for (const Timeline& timeline : all) {
        for (const Timeline::Layer& layer : timeline.layers) {
            // Nested frames count from 1, and a layer with a picture needs none.
            const bool nestsBadly =
                layer.picture.empty() && layer.nestedFrameAt(layer.last, all.at(layer.timeline)) < 1;
            if (nestsBadly || std::isnan(layer.poseAt(layer.last)->x))
                throw std::logic_error("An unplayable layer was accepted");
        }
    }
}
