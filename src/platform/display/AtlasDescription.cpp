/*
 * Converts an atlas description from XML and back, with pugixml handling the syntax. `parse` puts
 * each number through `measure`, and any failure throws, so a caller gets a whole description or
 * none. `toXml` writes the same attribute names but leaves out the trim attributes of a region
 * without a full size, which `parse` then reads back as zeros.
 */
#include "platform/display/AtlasDescription.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <charconv>
#include <sstream>

namespace lunaveil {

namespace {

constexpr size_t MAX_XML_SIZE = 4 << 20;
constexpr float MAX_MEASURE = 1 << 16;

float measure(const pugi::xml_node& node, const char* name, std::optional<float> fallback = {})
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute && fallback)
        return *fallback;
    // A missing attribute reads as empty text, which `from_chars` rejects, so a required measure
    // needs no check of its own.
    const std::string_view text = attribute.value();
    float value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // The number must fill the whole text: "12px" stops at the "p" and is refused. The range is
    // tested in negated form because NaN fails every comparison and would slip past `value < 0 ||
    // value > MAX_MEASURE`.
    if (error != std::errc{} || end != text.end() || !(value >= 0 && value <= MAX_MEASURE))
        throw DecodeError(fmt::format("bad atlas: \"{}\" is no {}", text.substr(0, 40), name));
    return value;
}

} // namespace

AtlasDescription AtlasDescription::parse(ByteView xml)
{
    // Tested before the parser builds a tree from the input; the limit is 4,194,304 bytes.
    if (xml.size() > MAX_XML_SIZE)
        throw DecodeError("bad atlas: too large");
    pugi::xml_document document;
    if (const auto result = document.load_buffer(xml.data(), xml.size()); !result)
        throw DecodeError(fmt::format("bad atlas: {}", result.description()));
    const pugi::xml_node root = document.child("atlas");
    if (!root)
        throw DecodeError("bad atlas: no <atlas> element");

    AtlasDescription atlas{root.attribute("imagePath").value(), measure(root, "scale", 1)};
    // The floor of 0.0625 also rules out a scale of zero, which `measure` lets through.
    if (atlas.scale < 1.f / 16)
        throw DecodeError("bad atlas: the scale is too small");
    for (const pugi::xml_node& node : root.children("region"))
        atlas.regions.push_back(
            {node.attribute("name").value(),
             {measure(node, "x"), measure(node, "y"), measure(node, "width"), measure(node, "height")},
             {measure(node, "fullWidth", 0), measure(node, "fullHeight", 0)},
             {measure(node, "offsetX", 0), measure(node, "offsetY", 0)}});
    return atlas;
}

std::string AtlasDescription::toXml() const
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("atlas");
    root.append_attribute("imagePath") = imagePath.c_str();
    root.append_attribute("scale") = scale;
    for (const Region& region : regions) {
        pugi::xml_node node = root.append_child("region");
        node.append_attribute("name") = region.name.c_str();
        node.append_attribute("x") = region.area.x;
        node.append_attribute("y") = region.area.y;
        node.append_attribute("width") = region.area.width;
        node.append_attribute("height") = region.area.height;
        if (region.fullSize != Size{}) {
            node.append_attribute("fullWidth") = region.fullSize.width;
            node.append_attribute("fullHeight") = region.fullSize.height;
            node.append_attribute("offsetX") = region.offset.x;
            node.append_attribute("offsetY") = region.offset.y;
        }
    }
    std::ostringstream xml;
    document.save(xml, "  ");
    return std::move(xml).str();
}

} // namespace lunaveil
