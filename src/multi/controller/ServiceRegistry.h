#pragma once

#include "platform/base/Ref.h"

#include <string_view>
#include <vector>

namespace lunaveil {

/// Owns one instance for each type, or for each type and name. Names must be literals.
/// An instance can still be looked up while its destructor runs.
class ServiceRegistry {
public:
    template <class T>
    void mapClass(Ref<T> instance, std::string_view name = {})
    {
        _entries.push_back({&TAG<T>, name, instance.get(), std::move(instance)});
    }

    /// Throws `std::logic_error` for what is not mapped.
    template <class T>
    T& getInstance(std::string_view name = {}) const
    {
        return *static_cast<T*>(find(&TAG<T>, name));
    }

    template <class T>
    void release()
    {
        release(&TAG<T>);
    }

    /// The newest goes first.
    void clear();

private:
    struct Entry {
        const char* tag;
        std::string_view name;
        void* instance;
        Ref<void> owner;
    };

    /// Its address tells types apart, even those that are only declared.
    template <class T>
    static inline char TAG;

    void* find(const char* tag, std::string_view name) const;
    void release(const char* tag);

    std::vector<Entry> _entries;
};

} // namespace lunaveil
