/*
 * Turns lines of text into calls on the driver, and what comes of them into JSON. `serve` draws
 * lines from a descriptor through `LineReader` and hands each to `execute`, which looks its first
 * word up in `COMMANDS`, wraps the rest in `Arguments` and runs the entry's function. That
 * function fills in an answer that already says "ok". Arguments that do not fit, unknown names and
 * commands that fail are thrown as exceptions, which `execute` turns into an answer with "ok"
 * false, so that a bad line does not end the session.
 */
#include "driver/Driver.h"

#include "platform/base/Json.h"
#include "platform/base/Loop.h"

#include <fmt/format.h>
#include <poll.h>
#include <unistd.h>

#include <charconv>
#include <ostream>

namespace lunaveil {

namespace {

constexpr double MAX_WAIT_MS = 7 * 24 * 3600 * 1000.0;
// Also keeps the casts in `point` and `resize` within the range of a float and an int.
constexpr double MAX_COORDINATE = 1e6;

/// What follows a command's name. Whatever does not fit throws, with the command's usage.
class Arguments {
public:
    Arguments(std::string_view text, std::string_view usage) : _text(text), _usage(usage) {}

    std::string_view whole() const
    {
        check(!_text.empty());
        return _text;
    }

    void none() const { check(_text.empty()); }

    // Wants exactly COUNT numbers, parted by spaces. For two, "12 -3.5" fits; "12" fails as
    // nothing is left to parse for the second, and "12 3 4" fails the last check, as text remains.
    template <size_t COUNT>
    std::array<double, COUNT> numbers(double min, double max) const
    {
        std::array<double, COUNT> values{};
        const char* next = _text.begin();
        for (double& value : values) {
            const auto [end, error] = std::from_chars(next, _text.end(), value);
            // The look at the next character refuses "12px". "nan" parses, but is refused because
            // its comparisons with the bounds are false.
            check(error == std::errc{} && value >= min && value <= max && (end == _text.end() || *end == ' '));
            next = std::find_if(end, _text.end(), [](char letter) { return letter != ' '; });
        }
        check(next == _text.end());
        return values;
    }

    Point point() const
    {
        const auto [x, y] = numbers<2>(-MAX_COORDINATE, MAX_COORDINATE);
        return {static_cast<float>(x), static_cast<float>(y)};
    }

    bool onOrOff() const
    {
        check(_text == "on" || _text == "off");
        return _text == "on";
    }

private:
    void check(bool fits) const
    {
        if (!fits)
            throw std::invalid_argument(fmt::format("usage: {}", _usage));
    }

    // A view into the line being executed, so arguments must not outlive that call.
    std::string_view _text;
    std::string_view _usage;
};

// The usage doubles as the name: "wait MS" gives "wait". Without a space `find` gives npos and the
// name is the whole usage, by which `execute` knows a command that takes no arguments.
struct Command {
    std::string_view name() const { return usage.substr(0, usage.find(' ')); }

    std::string_view usage;
    void (*run)(Driver& driver, const Arguments& arguments, Value& answer);
};

void answerTree(Driver& driver, const Arguments&, Value& answer)
{
    Value nodes = Value::list();
    for (const TreeNode& node : driver.tree())
        nodes.push(node.toValue());
    answer.set("nodes", nodes);
}

void answerState(Driver& driver, const Arguments&, Value& answer)
{
    const Value state = driver.state();
    for (const auto& [key, member] : state.members())
        answer.set(key, member);
}

// Fractions are cut off: "1280.9 720" asks for 1280 by 720.
void resize(Driver& driver, const Arguments& arguments, Value&)
{
    const Point size = arguments.point();
    driver.resize({static_cast<int>(size.x), static_cast<int>(size.y)});
}

constexpr Command COMMANDS[]{
    {"wait MS", [](Driver& driver, const Arguments& given,
                   Value&) { driver.wait(Seconds(given.numbers<1>(0, MAX_WAIT_MS)[0] / 1000)); }},
    {"tap X Y", [](Driver& driver, const Arguments& given, Value&) { driver.tap(given.point()); }},
    {"down X Y", [](Driver& driver, const Arguments& given, Value&) { driver.down(given.point()); }},
    {"move X Y", [](Driver& driver, const Arguments& given, Value&) { driver.move(given.point()); }},
    {"up X Y", [](Driver& driver, const Arguments& given, Value&) { driver.up(given.point()); }},
    {"type TEXT", [](Driver& driver, const Arguments& given, Value&) { driver.type(std::string(given.whole())); }},
    {"key NAME", [](Driver& driver, const Arguments& given, Value&) { driver.key(given.whole()); }},
    {"resize W H", resize},
    {"network on|off", [](Driver& driver, const Arguments& given, Value&) { driver.setNetwork(given.onOrOff()); }},
    {"suspend", [](Driver& driver, const Arguments&, Value&) { driver.setSuspended(true); }},
    {"resume", [](Driver& driver, const Arguments&, Value&) { driver.setSuspended(false); }},
    {"shot FILE", [](Driver& driver, const Arguments& given, Value&) { driver.shot(given.whole()); }},
    {"tree", answerTree},
    {"state", answerState},
    {"quit", [](Driver& driver, const Arguments&, Value&) { driver.quit(); }},
};

std::string_view trimmed(std::string_view text)
{
    // For blank text the clamp removes everything; below, npos + 1 wraps round to 0 and gives an
    // empty view.
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    return text.substr(0, text.find_last_not_of(" \t") + 1);
}

/// Gives the lines of a file descriptor, and keeps a real clock's loop turning while none is there.
class LineReader {
public:
    LineReader(int input, const Window& window) : _input(input), _window(window) {}

    // Lines come without their newline. Text left over without one when the input ends is still
    // given as a last line, and after it nothing.
    std::optional<std::string> next()
    {
        while (_buffer.find('\n') == std::string::npos)
            if (!fill())
                return _buffer.empty() ? std::nullopt : std::optional(std::exchange(_buffer, {}));
        std::string line = _buffer.substr(0, _buffer.find('\n'));
        _buffer.erase(0, line.size() + 1);
        return line;
    }

private:
    // False means that no more will come. On a real clock it polls without blocking and advances
    // the loop by 2 ms between looks; on a virtual clock it goes straight to a blocking `read`,
    // and no time passes for the program.
    bool fill()
    {
        Loop& loop = Loop::current();
        for (pollfd watched{_input, POLLIN}; !loop.isVirtual() && poll(&watched, 1, 0) == 0; loop.advance(2ms))
            if (_window.isClosed())
                return false;

        char chunk[4096];
        const ssize_t count = read(_input, chunk, sizeof chunk);
        _buffer.append(chunk, std::max<ssize_t>(count, 0));
        // A read broken off by a signal counts as a success that added nothing, so `next` tries
        // again; 0 is the end of the input.
        return count > 0 || (count < 0 && errno == EINTR);
    }

    int _input;
    const Window& _window;
    std::string _buffer;
};

} // namespace

Value Driver::execute(std::string_view line)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    const std::string_view name = line.substr(0, line.find(' '));
    // For "quit" the name's size plus one is 5, past the line's 4, and `substr` would throw
    // outside the `try` without the clamp.
    const std::string_view rest = line.substr(std::min(name.size() + 1, line.size()));

    try {
        const Command* command = std::ranges::find(COMMANDS, name, &Command::name);
        if (command == std::end(COMMANDS))
            throw std::invalid_argument(fmt::format("no command is called \"{}\"", name));
        // Spaces are part of what is typed: "type  a " types " a ", having lost only the one space
        // after the name.
        const Arguments arguments(name == "type" ? rest : trimmed(rest), command->usage);
        if (command->usage == name)
            arguments.none();
        Value answer = Value::object({{"ok", true}});
        command->run(*this, arguments, answer);
        return answer;
    } catch (const std::exception& error) {
        return Value::object({{"ok", false}, {"error", error.what()}});
    }
}

void Driver::serve(int input, std::ostream& output)
{
    LineReader lines(input, _window);
    // The window is asked first, so that after `quit` no further line is waited for. `std::endl`
    // flushes, which lets the other side read each answer before it sends its next line.
    for (std::optional<std::string> line; !_window.isClosed() && (line = lines.next());)
        output << json::stringify(execute(*line)) << std::endl;
    quit();
}

} // namespace lunaveil
