#include "multi/wiring/BlankScreen.h"
#include "multi/wiring/Wiring.h"

namespace lunaveil {

Ref<Screen> TableWiring::makeGameScreen()
{
    return make<BlankScreen>();
}

void TableWiring::setUp() {}

} // namespace lunaveil
