#pragma once

#include "core/ui/View.h"

namespace lunaveil {

/// The saloon's backdrop, covering the stage behind the table.
class GameBackground : public View {
public:
    const std::string& environment() const { return _environment; }
    void setEnvironment(std::string_view environment);
    void coverStage();

private:
    std::string _environment;
};

} // namespace lunaveil
