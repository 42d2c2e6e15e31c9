// The fold-out settings panels: Setting_Playarea on the activities, Baby_setting_panel on
// the main menu. Both are one class of panel that differs only by its row of twin values.
#pragma once
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"

struct PanelTwin;  // the twin differences, one row per panel class

// The way the buttons fold out from the toggle.
enum class FoldDirection { Down = 1, Up = 2, Right = 3, Left = 4 };

class SettingsPanel : public eng::Layer {
public:
    bool panel_open;
    int button_count;
    FoldDirection open_direction;
    eng::ImageButton* toggle_button;
    eng::ImageButton* second_button;
    eng::ImageButton* sound_button;
    eng::ImageButton* share_button;
    eng::ImageButton* more_button;
    eng::ButtonMenu* button_menus[6];  // 1..5 in fold order: toggle, second, sound, share, more

    // The handler of all five buttons; branches on the sender's tag. A null sender (a
    // button whose image was missing) is logged and ignored.
    void panel_clicked(eng::Ref* sender);
    void panel_desable(float dt);
    void panel_enable(float dt);

protected:
    bool build(const PanelTwin& twin);
    // What the second button does after its bounce: the menu button or the rate button.
    virtual void second_button_action() = 0;
    const PanelTwin* twin = nullptr;
};

// The global of the same name (game/app/globals.h) keeps the spa's panel, as the game always
// has; where both are in view, the type is written `class Setting_Playarea`.
class Setting_Playarea : public SettingsPanel {
public:
    static Setting_Playarea* create();
    static eng::Scene* scene();
    bool init() override;
    // Back to the activity selection (scheduled by the menu button).
    void goto_levelScreen(float dt);

protected:
    // The menu button: back to the activity selection half a second later.
    void second_button_action() override;
};

class Baby_setting_panel : public SettingsPanel {
public:
    static Baby_setting_panel* create();
    static eng::Scene* scene();
    bool init() override;

protected:
    // The rate button: "RATE US" and the host's rating page.
    void second_button_action() override;
};
