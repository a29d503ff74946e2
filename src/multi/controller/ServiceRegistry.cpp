/*
 * Looks services up by type tag and name, and ends them by tag alone, whatever their names.
 */
#include "multi/controller/ServiceRegistry.h"

#include <stdexcept>

namespace lunaveil {

void ServiceRegistry::clear()
{
    while (!_entries.empty())
        release(_entries.back().tag);
}

void* ServiceRegistry::find(const char* tag, std::string_view name) const
{
    for (const Entry& entry : _entries) {
        if (entry.tag == tag && entry.name == name)
            return entry.instance;
    }
    throw std::logic_error("A service was asked for before it was built, or after it ended");
}

void ServiceRegistry::release(const char* tag)
{
    // Owners are reset before any entry is erased, so find still returns the instance to code that
    // its destructor calls.
    for (Entry& entry : _entries) {
        if (entry.tag == tag)
            entry.owner.reset();
    }
    std::erase_if(_entries, [tag](const Entry& entry) { return entry.tag == tag; });
}

} // namespace lunaveil
