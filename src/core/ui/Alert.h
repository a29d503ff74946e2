#pragma once

#include "core/ui/Panel.h"
#include "core/vos/TextStyle.h"

namespace lunaveil {

class Group;

/// The input of an alert that has no class of its own.
struct GenericAlertInput {
    Ref<Texture> supportTexture;
    std::optional<Rect> supportGrid;
    std::string supportLayout;
    std::string title;
    std::optional<TextStyle> titleStyle;
    std::string message;
    std::optional<TextStyle> messageStyle;
    std::vector<Ref<Button>> buttons;
    int buttonsGap = 0;
    Point buttonsOffset;
};

/// A panel with a title, a message and, if wanted, an icon and a row of buttons. A subclass sets the protected
/// fields, adds what else it shows, and calls `Alert::createChildren` last.
class Alert : public Panel {
public:
    static constexpr unsigned OK = 1;
    static constexpr unsigned CANCEL = 2;
    static constexpr unsigned YES = 4;
    static constexpr unsigned NO = 8;

    void dispose() override;

    /// Adds the buttons as one group; `layout` defaults to a row and `align` to none.
    void setButtons(const std::vector<Ref<Button>>& row, int gap = 0, Point offset = {}, std::string_view layout = {},
                    std::string_view align = {});

protected:
    void createChildren() override;
    /// Centres the row on the background's bottom edge.
    virtual void alignButtons(Point offset = {});
    /// The box around all children but the background.
    Rect contentRect() const;

    Ref<Texture> supportTexture;
    std::optional<Rect> supportGrid;
    std::string supportLayout;
    std::string title;
    std::string message;
    std::optional<TextStyle> titleStyle;
    std::optional<TextStyle> messageStyle;
    std::vector<Ref<Button>> buttons;
    int buttonsGap = 0;
    Point buttonsOffset;
    std::string buttonsLayout;
    std::string buttonsAlign;
    Ref<Texture> icon;
    std::optional<Point> iconPosition;
    /// From the background's top-right corner.
    std::optional<Point> closeButtonOffset;

    Ref<TextField> txtBody;
    Ref<Group> buttonsContainer;
    Ref<Image> iconImage;

private:
    void takeLook(GenericAlertInput look);
    void createSupport();
    void createIcon();
    Ref<TextField> createText(std::string_view text, const std::optional<TextStyle>& style);
};

} // namespace lunaveil
