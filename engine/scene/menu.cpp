// Image buttons and their menus: the menu takes a touch that starts on an item and fires the
// item when the touch ends on it.
#include "engine/scene/menu.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/dump.h"

namespace eng {

// --- ImageButton ----------------------------------------------------------------------

ImageButton* ImageButton::create(const std::string& normal, const std::string& pressed, Handler h) {
    auto* b = new ImageButton();
    if (!b->init(normal, pressed, std::move(h))) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

bool ImageButton::init(const std::string& normal, const std::string& pressed, Handler h) {
    if (!Sprite::init(nullptr)) return false;
    if (!Sprite::setTexture(normal)) return false;  // the cache has logged the file
    normal_ = normal;
    pressed_ = pressed;
    handler_ = std::move(h);
    return true;
}

void ImageButton::setNormalImage(const std::string& file) {
    normal_ = file;
    if (!highlighted_ || pressed_.empty()) Sprite::setTexture(file);
}

void ImageButton::setPressedImage(const std::string& file) {
    pressed_ = file;
    if (highlighted_) Sprite::setTexture(file);
}

void ImageButton::setHighlighted(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    // A pressed image that cannot be loaded leaves the normal one showing.
    if (on && !pressed_.empty() && pressed_ != normal_)
        Sprite::setTexture(pressed_);
    else if (!on && pressed_ != normal_)
        Sprite::setTexture(normal_);
}

void ImageButton::activate() {
    if (!handler_) return;
    // The handler may remove this button or replace the scene: keep it until the frame ends.
    retain();
    autorelease();
    Handler h = handler_;
    h(this);
}

void ImageButton::describe(DumpWriter& w) const {
    w.field("file", normal_);
    w.field("pressed", pressed_);
    w.field("enabled", enabled_ ? 1.0 : 0.0);
}

// --- ButtonMenu -----------------------------------------------------------------------

ButtonMenu* ButtonMenu::create(ImageButton* item) { return makeAutoreleased<ButtonMenu>(item); }

bool ButtonMenu::init(ImageButton* item) {
    if (!Node::init()) return false;
    listener_ = new TouchListener();
    listener_->swallows = true;  // a touch on an item never reaches the screen beneath
    listener_->onBegan = [this](const Touch& t) {
        if (!enabled_ || held_) return false;
        ImageButton* item = itemAt(t.location);
        if (!item) return false;
        held_ = item;
        item->setHighlighted(true);
        return true;
    };
    listener_->onMoved = [this](const Touch& t) {
        if (held_) held_->setHighlighted(itemAt(t.location) == held_.get());
    };
    listener_->onEnded = [this](const Touch& t) {
        if (!held_) return;
        RefPtr<ImageButton> item = held_;
        held_.reset();
        item->setHighlighted(false);
        if (enabled_ && item->parent() == this && itemAt(t.location) == item.get()) {
            // The handler may remove this menu: keep it until the frame ends.
            retain();
            autorelease();
            item->activate();
        }
    };
    listener_->onCancelled = [this](const Touch&) { letGo(); };
    if (item) {
        item->setPosition(0, 0);
        addChild(item);
    }
    return true;
}

ButtonMenu::~ButtonMenu() {
    if (listener_ && hasContext() && context().input) context().input->removeTouchListener(listener_);
    delete listener_;
}

void ButtonMenu::letGo() {
    if (held_) held_->setHighlighted(false);
    held_.reset();
}

ImageButton* ButtonMenu::itemAt(Vec2 world) {
    // Boxes are compared on screen: a menu shrunk to nothing (an ancestor at scale 0) has no
    // area to hit, where going into its own space would fold every point onto its origin.
    Affine toWorld = nodeToWorld();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return nullptr;
    const std::vector<Node*>& items = children();
    for (size_t i = items.size(); i-- > 0;) {
        auto* b = dynamic_cast<ImageButton*>(items[i]);
        if (!b || !b->isVisible() || !b->isEnabled()) continue;
        if (toWorld.applyToRect(b->boundingBox()).contains(world)) return b;
    }
    return nullptr;
}

void ButtonMenu::onEnter() {
    Node::onEnter();
    if (hasContext() && context().input) context().input->addTouchListener(listener_, this);
}

void ButtonMenu::onExit() {
    if (hasContext() && context().input) context().input->removeTouchListener(listener_);
    letGo();
    Node::onExit();
}

}  // namespace eng
