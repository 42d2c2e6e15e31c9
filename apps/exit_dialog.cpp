// The desktop host's exit dialog: its layout table, its pictures and its two buttons.
#include "apps/exit_dialog.h"

#include <cstdio>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"

namespace {

// Each picture centred on its design position (768 x 1024, Y up); "%s" is the language.
struct DialogPicture {
    // Serves as the snprintf format in addPicture. A name without "%s", such as the panel's,
    // ignores the extra language argument.
    const char* file;
    eng::Vec2 at;
    eng::Size size;  // the picture's size, also the button's box
};
const DialogPicture kPanel = {"exit_dialog_panel.png", {384, 512}, {640, 720}};
const DialogPicture kQuestion = {"exit_dialog_question_%s.png", {384, 759}, {460, 110}};
const DialogPicture kStay = {"exit_dialog_stay_%s.png", {384, 556}, {400, 270}};
const DialogPicture kLeave = {"exit_dialog_leave_%s.png", {384, 306}, {320, 196}};

// The languages the pictures are drawn in (those of the title, and Italian and Portuguese).
const char* const kLanguages[] = {"ar", "zh", "en", "fr", "de", "it", "pt", "ja", "ko", "ru", "es"};

// The dim over the game behind the panel.
const eng::Color kDim(20, 12, 48, 115);
constexpr float kPressedScale = 0.94f;

// Turns a centre into the corner that Rect takes: kStay at (384, 556), 400 x 270, gives corner
// (184, 421), so it spans y 421 to 691.
eng::Rect boxOf(const DialogPicture& p) {
    return eng::Rect(p.at.x - p.size.width / 2, p.at.y - p.size.height / 2, p.size.width, p.size.height);
}

eng::Node* addPicture(eng::Node* root, const DialogPicture& p, const std::string& lang) {
    char file[64];
    std::snprintf(file, sizeof file, p.file, lang.c_str());
    eng::Sprite* s = eng::Sprite::create(file);
    // The null ends up in stayButton_ or leaveButton_, which is why showPressed tests both; hit
    // testing uses the table's boxes and needs no sprite.
    if (!s) return nullptr;
    s->setPosition(p.at);
    root->addChild(s);
    return s;
}

}  // namespace

ExitDialog::ExitDialog(std::function<void()> leave) : leave_(std::move(leave)) {}

ExitDialog::~ExitDialog() { hide(); }

eng::Rect ExitDialog::stayBox() { return boxOf(kStay); }
eng::Rect ExitDialog::leaveBox() { return boxOf(kLeave); }

// The match is exact, so "fr" gives "fr" while "fr-CA" or an empty string gives "en".
std::string ExitDialog::pictureLanguage(const std::string& deviceLanguage) {
    for (const char* l : kLanguages)
        if (deviceLanguage == l) return l;
    return "en";
}

void ExitDialog::show() {
    // A second request while the dialog is up keeps the present pictures and any press under way.
    if (showing()) return;
    const std::string lang = pictureLanguage(eng::hasContext() ? eng::context().language : "en");
    eng::Node* root = eng::Node::create();
    // Only the dim follows the stage's design size; the pictures keep their fixed places from the
    // table.
    const eng::Size design = eng::hasContext() && eng::context().stage ? eng::context().stage->designSize()
                                                                        : eng::Size(768, 1024);
    eng::ColorLayer* dim = eng::ColorLayer::create(kDim, design.width, design.height);
    if (dim) {
        dim->setPosition(0, 0);
        root->addChild(dim);
    }
    addPicture(root, kPanel, lang);
    addPicture(root, kQuestion, lang);
    stayButton_ = addPicture(root, kStay, lang);
    leaveButton_ = addPicture(root, kLeave, lang);
    // From here showing() is true, and root_ keeps alive the sprites that the two plain button
    // pointers refer to.
    root_ = root;
    pressed_ = Button::None;
    eng::log("host: exit dialog shown (%s)", lang.c_str());
}

void ExitDialog::draw(eng::DrawList& out) {
    if (root_) root_->visit(out, eng::Affine::identity(), 1.0f);
}

ExitDialog::Button ExitDialog::buttonAt(eng::Vec2 at) const {
    // The boxes do not overlap (leave ends at y 404, stay begins at 421), so the order of the
    // tests does not matter.
    if (stayBox().contains(at)) return Button::Stay;
    if (leaveBox().contains(at)) return Button::Leave;
    return Button::None;
}

// Sets both scales on every call, so None brings both buttons back to full size.
void ExitDialog::showPressed(Button b) {
    if (stayButton_) stayButton_->setScale(b == Button::Stay ? kPressedScale : 1.0f);
    if (leaveButton_) leaveButton_->setScale(b == Button::Leave ? kPressedScale : 1.0f);
}

void ExitDialog::press(eng::Vec2 at) {
    if (!showing()) return;
    pressed_ = buttonAt(at);
    showPressed(pressed_);
}

void ExitDialog::move(eng::Vec2 at) {
    if (!showing() || pressed_ == Button::None) return;
    // pressed_ itself stays as it was, so a finger that slides off and back on shrinks its button
    // again.
    showPressed(buttonAt(at) == pressed_ ? pressed_ : Button::None);
}

void ExitDialog::release(eng::Vec2 at) {
    if (!showing()) return;
    // Kept before the reset, because the lift still has to be compared with the button that went
    // down.
    Button was = pressed_;
    pressed_ = Button::None;
    showPressed(Button::None);
    if (was == Button::None || buttonAt(at) != was) return;
    if (was == Button::Stay) {
        stay();
        return;
    }
    eng::log("host: leaving the game");
    // The dialog is closed before the callback runs; an empty leave_ is skipped, since calling it
    // would throw.
    hide();
    if (leave_) leave_();
}

void ExitDialog::stay() {
    if (!showing()) return;
    eng::log("host: staying in the game");
    hide();
}

void ExitDialog::hide() {
    root_.reset();
    // These point into the tree just released, so they must be cleared together with root_.
    stayButton_ = leaveButton_ = nullptr;
    pressed_ = Button::None;
}
