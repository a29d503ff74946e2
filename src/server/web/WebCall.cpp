/*
 * Reads form fields out of a call's body and builds the answers, including those for work that
 * ended in an exception.
 */
#include "server/web/WebCall.h"

#include "platform/base/Diagnostics.h"
#include "platform/base/Json.h"
#include "platform/base/Url.h"
#include "server/Refusal.h"

#include <ranges>

namespace lunaveil {

std::string WebCall::field(std::string_view name) const
{
    for (const auto part : std::views::split(std::string_view(body), '&')) {
        const std::string_view pair(part.begin(), part.end());
        // The equals sign must follow the name directly: looking for "user" in "userId=5&user=6"
        // skips the first pair and gives "6". The first match wins, and only the value is decoded.
        if (pair.starts_with(name) && pair.substr(name.size()).starts_with('='))
            return url::decode(pair.substr(name.size() + 1));
    }
    return {};
}

WebAnswer WebAnswer::json(const Value& value)
{
    return {json::stringify(value), "application/json"};
}

WebAnswer WebAnswer::error(int status, std::string_view reason)
{
    WebAnswer answer = json(Value::object({{"error", reason}}));
    answer.status = status;
    return answer;
}

void answerOrExplain(const Answerer& answer, const std::function<void()>& work)
{
    try {
        work();
    } catch (const Refusal& refusal) {
        answer(WebAnswer::error(refusal.status(), refusal.what()));
    } catch (const DecodeError&) {
        answer(WebAnswer::error(Refusal::badRequest, "malformed data"));
    } catch (const std::exception& error) {
        // The details go to the console alone; the caller learns only that the server failed.
        console::print(error.what());
        answer(WebAnswer::error(500, "server error"));
    }
}

} // namespace lunaveil
