#pragma once

namespace lunaveil {

class ServiceRegistry;

/// Builds the application's single instances in the order in which they need each other, and ends them.
class InjectorMap {
public:
    static void fill(ServiceRegistry& registry);
    static void empty(ServiceRegistry& registry);
};

} // namespace lunaveil
