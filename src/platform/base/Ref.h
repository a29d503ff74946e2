#pragma once

#include <memory>
#include <utility>

namespace lunaveil {

/// Shared ownership, as parents hold their children and sprites their textures.
template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using WeakRef = std::weak_ptr<T>;

template <class T, class... Args>
Ref<T> make(Args&&... args)
{
    return std::make_shared<T>(std::forward<Args>(args)...);
}

} // namespace lunaveil
