#pragma once

#include "core/managers/LangManager.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"

namespace lunaveil {

class AssetsManager;
class Button;
class Clip;
class Image;
class NineSliceImage;
class TextField;
class Texture;

/// A sprite that builds its children from the layout: the base of screens, panels, bars and their parts.
///
/// Each builder makes a child, places or styles it by the entry `key`, names it after that key and adds it on top.
/// Listeners, timers and tweens go on `scope()`, and so end when the view is disposed.
class View : public Sprite {
public:
    /// Where all views take their textures, clips and texts from.
    static inline AssetsManager* ASSETS_MANAGER = nullptr;
    static inline LangManager* LANG_MANAGER = nullptr;

    static Ref<Texture> texture(std::string_view name);

    template <class... Args>
    static std::string lang(std::string_view key, const Args&... args)
    {
        return LANG_MANAGER ? LANG_MANAGER->getLang(key, args...) : std::string(key);
    }

    /// For a child that is made already; null is passed through.
    template <std::derived_from<DisplayObject> T>
    Ref<T> add(std::string_view key, Ref<T> child)
    {
        place(child, key);
        return addChild(std::move(child));
    }

    Ref<Image> addImage(std::string_view key, std::string_view textureName);
    /// Cut by the rectangle at `key` + ".grid".
    Ref<NineSliceImage> addNineSlice(std::string_view key, std::string_view textureName);
    /// Untouchable. The entry is a text style.
    Ref<TextField> addText(std::string_view key, std::string_view text = {});
    Ref<Button> addButton(std::string_view key, std::string_view textureName, Callback action = {});
    /// The label has the style at `key` + ".label".
    Ref<Button> addButton(std::string_view key, std::string_view textureName, std::string_view label,
                          Callback action = {});
    Ref<Button> addToggle(std::string_view key, std::string_view textureName, std::string_view selectedTextureName,
                          std::string_view label = {}, Callback action = {});
    /// Stopped on its first frame; null when the bundle lacks it. The bundle defaults to the animation's name.
    Ref<Clip> addClip(std::string_view key, std::string_view animation, std::string_view bundle = {});
    /// A container inside one of this view's buttons, whose children are laid out in this view's coordinates.
    static Ref<View> addOverlay(Button& button);

    /// Applies the entry to an object, wherever it lives, and names it after the key.
    static void place(ObjectArg target, std::string_view key);

    Tween tween(ObjectArg target, Seconds duration) { return Tween::to(scope(), target, duration); }
    Tween tweenFrom(ObjectArg target, Seconds duration) { return Tween::from(scope(), target, duration); }
    Handle after(Seconds delay, Callback callback) { return scope().after(delay, std::move(callback)); }

    /// Ends all that is on the scope and disposes the children, for a view that will build them again.
    void disposeChildren();
};

} // namespace lunaveil
