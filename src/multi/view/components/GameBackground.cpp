#include "multi/view/components/GameBackground.h"

#include "core/utils/AlignUtil.h"
#include "platform/display/Image.h"

namespace lunaveil {

void GameBackground::setEnvironment(std::string_view environment)
{
    if (environment == _environment)
        return;
    _environment = environment;
    coverStage();
}

void GameBackground::coverStage()
{
    removeChildren(true);
    const Rect area = AlignUtil::stageRect();
    const Ref<Texture> picture = texture(_environment);
    // The plain ground would be painted only to be covered, which is dear at this size.
    addChild(make<Quad>(area.width, area.height, 0x333333))->setVisible(!picture);
    if (picture)
        AlignUtil::fit(area, addChild(make<Image>(picture)), false, 1, true);
}

} // namespace lunaveil
