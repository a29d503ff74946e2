/*
 * Plays the user and the device for a running app and reports what the app shows. Touches and keys
 * go through feed, which drops them unless the window is started and not minimized; changes to the
 * window or the network go straight to act. Both run under the loop's guard, and a virtual loop
 * then settles, so a query that follows sees the outcome. tree and state prepare a frame before
 * they read.
 */
#include "driver/Driver.h"

#include "platform/base/Diagnostics.h"
#include "platform/base/Files.h"
#include "platform/base/Loop.h"
#include "platform/base/Record.h"
#include "platform/controls/SliceImage.h"
#include "platform/display/Image.h"
#include "platform/display/Pictures.h"
#include "platform/display/TextField.h"

#include <fmt/format.h>

namespace lunaveil {

namespace {

// Differs from the mouse's id, so the stage can tell a pressing finger from a hovering mouse.
constexpr int FINGER = Touch::MOUSE + 1;

// `toStage` must be the object's whole transform up to the stage, so that bounds from any depth
// can be compared.
TreeNode describe(const DisplayObject& object, const Matrix& toStage)
{
    TreeNode node{.className = object.className(), .name = object.name(), .bounds = object.boundsUnder(toStage)};
    // The first branch that fits wins, so a node has a texture or a text but never both. An image
    // without a texture gets neither.
    if (const auto* image = dynamic_cast<const Image*>(&object); image && image->texture())
        node.texture = image->texture()->name();
    else if (const auto* slices = dynamic_cast<const SliceImage*>(&object); slices && slices->texture())
        node.texture = slices->texture()->name();
    else if (const auto* field = dynamic_cast<const TextField*>(&object))
        node.text = field->text();
    return node;
}

void listChildren(const Sprite& sprite, const Matrix& toStage, std::optional<Rect> clip, std::vector<TreeNode>& nodes)
{
    if (sprite.clipRect()) {
        // The clip is brought into stage coordinates and cut with the inherited one, so it can
        // only shrink on the way down. It is passed by value, which keeps one branch from
        // narrowing its siblings.
        const Rect own = toStage.apply(*sprite.clipRect());
        clip = own.intersection(clip.value_or(own));
    }
    // Parents are listed before their children. A child that is invisible or outside the clip is
    // left out with everything beneath it.
    for (const Ref<DisplayObject>& child : sprite.children()) {
        if (!child->hasVisibleArea())
            continue;
        const Matrix childToStage = toStage * child->transform();
        TreeNode node = describe(*child, childToStage);
        if (clip && !clip->intersects(node.bounds))
            continue;
        nodes.push_back(std::move(node));
        if (const auto* inner = dynamic_cast<const Sprite*>(child.get()))
            listChildren(*inner, childToStage, clip, nodes);
    }
}

} // namespace

Value TreeNode::toValue() const
{
    Value node = Value::object({{"class", className}});
    if (!name.empty())
        node.set("name", name);
    if (!texture.empty())
        node.set("texture", texture);
    // The text is optional, so an empty field still reports its empty text, while other objects
    // have no such member.
    if (text)
        node.set("text", *text);
    // Rounding to hundredths keeps the output short and steady: 12.3456 becomes 12.35.
    for (const auto& [key, measure] :
         {std::pair{"x", bounds.x}, {"y", bounds.y}, {"w", bounds.width}, {"h", bounds.height}})
        node.set(key, std::round(measure * 100.0) / 100);
    return node;
}

Driver::Driver(Window& window, Driven& driven) : _window(window), _driven(driven) {}

void Driver::wait(Seconds time)
{
    Loop::current().advance(time);
}

// Two separate inputs, so a virtual loop settles between the press and the release.
void Driver::tap(Point point)
{
    down(point);
    up(point);
}

void Driver::down(Point point)
{
    // The flag changes even when feed drops the touch, so the matching up is still accepted
    // afterwards.
    if (std::exchange(_fingerDown, true))
        throw std::invalid_argument("the finger is down already");
    feed([&] {
        // The mouse leaves first, so that an earlier hover does not go on beside the finger.
        _window.stage().mouseLeft();
        _window.stage().touch(FINGER, TouchPhase::began, point);
    });
}

void Driver::move(Point point)
{
    feed([&] {
        // With the finger down this is a drag; otherwise it is the mouse passing over.
        _window.stage().touch(_fingerDown ? FINGER : Touch::MOUSE, _fingerDown ? TouchPhase::moved : TouchPhase::hover,
                              point);
    });
}

void Driver::up(Point point)
{
    if (!std::exchange(_fingerDown, false))
        throw std::invalid_argument("the finger is not down");
    feed([&] { _window.stage().touch(FINGER, TouchPhase::ended, point); });
}

void Driver::type(std::string text)
{
    feed([&] { _window.stage().typeText(std::move(text)); });
}

void Driver::key(std::string_view name)
{
    // The name is checked outside feed, so an unknown key is reported even while the window takes
    // no input.
    const std::optional<KeyStroke> stroke = KeyStroke::parse(name);
    if (!stroke)
        throw std::invalid_argument(fmt::format("no key is called \"{}\"", name));
    feed([&] {
        _window.stage().keyDown(*stroke);
        // Space is the one key that also types its character here; other characters need type().
        if (stroke->key == "space")
            _window.stage().typeText(" ");
        _window.stage().keyUp(*stroke);
    });
}

void Driver::resize(PixelSize size)
{
    constexpr int SMALLEST = 32;
    // Both limits are themselves allowed, and each side must keep to them.
    if (std::min(size.width, size.height) < SMALLEST || std::max(size.width, size.height) > pictures::MAX_SIDE)
        throw std::invalid_argument(fmt::format("a side has {} to {} pixels", SMALLEST, pictures::MAX_SIDE));
    act([&] { _window.resize(size); });
}

void Driver::setNetwork(bool reachable)
{
    act([&] { _driven.setNetwork(reachable); });
}

void Driver::setSuspended(bool suspended)
{
    // Once the window is minimized, feed drops all input until it is restored.
    act([&] {
        _window.setMinimized(suspended);
        _driven.setSuspended(suspended);
    });
}

void Driver::shot(const std::filesystem::path& file)
{
    files::write(std::filesystem::absolute(file), pictures::encodePng(_window.capture()));
}

std::vector<TreeNode> Driver::tree()
{
    _window.prepareFrame();
    std::vector<TreeNode> nodes;
    // The stage itself is not listed, only what it holds. The overlay's nodes follow and are
    // measured in window pixels, so the matrix brings them to stage coordinates: with a window
    // 1600 wide and a stage 800 wide, an x of 400 is listed as 200.
    listChildren(_window.stage(), {}, {}, nodes);
    const Size pixels = _window.size().toSize();
    listChildren(_window.overlay(), Matrix::mapping(Rect::of(pixels), Rect::of(_window.stage().stageSize())), {},
                 nodes);
    return nodes;
}

Value Driver::state()
{
    _window.prepareFrame();
    Value state = _driven.state();
    // The problems recorded so far are added to the app's own state, so one query shows both.
    state.set("problems", toValue(problems::all()));
    return state;
}

void Driver::quit()
{
    act([&] { _window.close(); });
}

// Only a virtual loop is settled here, as its time moves when it is told to. After quit() the
// window is closed and there is nothing left to settle.
void Driver::act(const Callback& action)
{
    Loop& loop = Loop::current();
    loop.guarded(action);
    if (loop.isVirtual() && !_window.isClosed())
        loop.settle();
}

void Driver::feed(const Callback& input)
{
    if (_window.isStarted() && !_window.isMinimized())
        act(input);
}

} // namespace lunaveil
