// The desktop host's exit dialog, drawn inside the game's window over the game: a panel with
// the question and two picture buttons in the device language, "stay" the large one on top.
#pragma once
#include <functional>
#include <string>

#include "engine/backends/window/window_overlay.h"
#include "engine/core/ref.h"
#include "engine/scene/node.h"

class ExitDialog : public eng::sdl::WindowOverlay {
public:
    // `leave` ends the game (the window's loop); it runs once, when "leave" is chosen.
    explicit ExitDialog(std::function<void()> leave);
    ~ExitDialog() override;

    // Shows the dialog in the context's language (one of the eleven, else English): builds its
    // pictures through the context's texture cache. A missing picture is logged and left out;
    // the dialog still answers where its buttons belong, and to its keys.
    void show();
    bool showing() const override { return root_.get() != nullptr; }
    void draw(eng::DrawList& out) override;

    // A button fires when the finger lifts on the button it went down on; the pressed one
    // shrinks a little under the finger.
    void press(eng::Vec2 at) override;
    void move(eng::Vec2 at) override;
    void release(eng::Vec2 at) override;
    // The back key and Enter both choose "stay", never "leave".
    void backKey() override { stay(); }
    void enterKey() override { stay(); }
    void close() override { hide(); }

    // Where the two buttons are, in design units (their pictures' boxes).
    static eng::Rect stayBox();
    static eng::Rect leaveBox();
    // The language whose pictures the dialog shows for a device language.
    static std::string pictureLanguage(const std::string& deviceLanguage);

private:
    enum class Button { None, Stay, Leave };
    Button buttonAt(eng::Vec2 at) const;
    void showPressed(Button b);
    void stay();
    void hide();

    std::function<void()> leave_;
    eng::RefPtr<eng::Node> root_;  // the dim and the pictures, while showing
    eng::Node* stayButton_ = nullptr;
    eng::Node* leaveButton_ = nullptr;
    Button pressed_ = Button::None;
};
