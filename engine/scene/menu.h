// Image buttons and the menus that hold them.
//
// A menu sees a touch before the listener of the screen beneath it (menus are dispatched
// topmost first). A touch that begins on an enabled, visible item of an enabled, visible
// menu is taken by that menu; the item shows its pressed image while the finger is on it and
// fires when the touch ends on it. Other touches go on to the next listener.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/sprite.h"

namespace eng {

class TouchListener;

class ImageButton : public Sprite {
public:
    using Handler = std::function<void(Ref* sender)>;
    // nullptr (one log line) when the normal image cannot be loaded.
    static ImageButton* create(const std::string& normal, const std::string& pressed, Handler h);
    bool init(const std::string& normal, const std::string& pressed, Handler h);

    void setNormalImage(const std::string& file);
    void setPressedImage(const std::string& file);
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // Shows the pressed or the normal image.
    void setHighlighted(bool on);
    void activate();  // runs the handler with this as sender
    const char* kind() const override { return "image_button"; }
    void describe(DumpWriter& w) const override;

private:
    std::string normal_, pressed_;
    Handler handler_;
    bool enabled_ = true;
    bool highlighted_ = false;
};

class ButtonMenu : public Node {
public:
    // A menu holding the given item at its own origin (nullptr items are skipped).
    static ButtonMenu* create(ImageButton* item = nullptr);
    bool init(ImageButton* item);
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    const char* kind() const override { return "menu"; }
    void onEnter() override;
    void onExit() override;

protected:
    ~ButtonMenu() override;

private:
    using Node::init;
    // The topmost enabled, visible item whose box (in this menu's space) holds the point.
    ImageButton* itemAt(Vec2 world);
    void letGo();
    bool enabled_ = true;
    TouchListener* listener_ = nullptr;
    RefPtr<ImageButton> held_;  // the item under the finger that took the touch
};

}  // namespace eng
