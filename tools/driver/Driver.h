#pragma once

#include "platform/display/Window.h"

#include <filesystem>
#include <iosfwd>

namespace lunaveil {

/// What the driver needs from the program that it drives, beyond its window.
class Driven {
public:
    virtual ~Driven() = default;

    /// The members of the answer to `state`, but for "ok" and "problems".
    virtual Value state() = 0;
    virtual void setNetwork(bool reachable) = 0;
    /// Follows the window's own "deactivate" or "activate".
    virtual void setSuspended(bool) {}
};

/// A visible display object.
struct TreeNode {
    Value toValue() const;

    std::string className;
    std::string name;
    std::string texture;
    std::optional<std::string> text;
    /// On the stage.
    Rect bounds;
};

/// Plays a program as a person with one finger and a keyboard would: by calls, as the journeys do, or by lines of
/// text, each answered with a line of JSON. Only `wait` lets time pass. Points are in stage units.
/// A command that cannot be carried out throws.
class Driver {
public:
    Driver(Window& window, Driven& driven);

    void wait(Seconds time);
    void tap(Point point);
    void down(Point point);
    /// Without a finger down, this is a hovering mouse.
    void move(Point point);
    void up(Point point);
    void type(std::string text);
    /// The likes of "enter" and "ctrl+shift+v".
    void key(std::string_view name);
    void resize(PixelSize size);
    void setNetwork(bool reachable);
    void setSuspended(bool suspended);
    void shot(const std::filesystem::path& file);
    /// In drawing order.
    std::vector<TreeNode> tree();
    Value state();
    void quit();

    /// Carries out one line, and gives its answer whether it succeeded or not.
    Value execute(std::string_view line);
    /// Answers the lines of a file descriptor until the window closes or the input ends, which closes it.
    /// On the real clock the program runs on between them.
    void serve(int input, std::ostream& output);

private:
    /// Runs what a device does to the program as the window would, and lets its consequences settle.
    void act(const Callback& action);
    void feed(const Callback& input);

    Window& _window;
    Driven& _driven;
    bool _fingerDown = false;
};

} // namespace lunaveil
