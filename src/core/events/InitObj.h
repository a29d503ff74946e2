#pragma once

#include "platform/base/Diagnostics.h"

#include <any>

namespace lunaveil {

/// The input of a panel or a screen: a struct that the sender and the view agree on, or nothing.
using InitObj = std::any;

/// The input as a `T`, or a default `T` when there is none. An input of another type is a wiring fault.
template <class T>
const T& inputAs(const InitObj& initObj)
{
    if (const T* input = std::any_cast<T>(&initObj))
        return *input;
    if (initObj.has_value())
        problems::report(std::string("Input of type ") + initObj.type().name() + " read as " + typeid(T).name());
    static const T none{};
    return none;
}

} // namespace lunaveil
