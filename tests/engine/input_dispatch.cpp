// The input dispatcher: the app-wide switch, topmost-first touch delivery, claims, key
// listeners, and image-button menus that see touches before their screen.
#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "tests/engine/core_fixture.h"

using namespace eng;
using enginetest::World;

namespace {

// A touch listener on a node that logs what it hears under a name.
struct Ear {
    TouchListener listener;
    std::vector<std::string>* heard;
    std::string name;
    bool claim = true;
    Ear(std::vector<std::string>* h, std::string n, Node* node, InputDispatcher& input, bool c = true,
        bool swallow = false)
        : heard(h), name(std::move(n)), claim(c) {
        listener.swallows = swallow;
        listener.onBegan = [this](const Touch&) {
            heard->push_back(name + ".began");
            return claim;
        };
        listener.onMoved = [this](const Touch&) { heard->push_back(name + ".moved"); };
        listener.onEnded = [this](const Touch& t) { heard->push_back(name + ".ended"); };
        input.addTouchListener(&listener, node);
    }
};

// A screen layer with key events that counts back-key releases.
struct KeyScreen : Layer {
    int backs = 0;
    static KeyScreen* make() {
        auto* s = new KeyScreen();
        s->init();
        s->autorelease();
        return s;
    }
    void onKeyReleased(KeyCode k) override {
        if (k == KeyCode::Back) ++backs;
    }
};

void tap(World& w, float x, float y) {
    w.input.touchBegan(0, {x, y});
    w.frame();
    w.input.touchEnded(0, {x, y});
    w.frame();
}

}  // namespace

TEST(InputDispatch, TopmostFirstAndAParentAfterTheChildrenDrawnAboveIt) {
    World w;
    Scene* scene = w.run();
    Node* screen = Node::create();
    Node* low = Node::create();
    Node* high = Node::create();
    Node* highKid = Node::create();
    scene->addChild(screen);
    screen->addChild(high, 5);
    screen->addChild(low, 1);
    high->addChild(highKid);
    std::vector<std::string> heard;
    Ear s(&heard, "screen", screen, w.input, false), l(&heard, "low", low, w.input, false),
        h(&heard, "high", high, w.input, false), k(&heard, "highKid", highKid, w.input, true, true);
    tap(w, 10, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"highKid.began", "highKid.ended"}))
        << "the kid is drawn above its parent, claims first and swallows";

    heard.clear();
    k.claim = false;
    tap(w, 10, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"highKid.began", "high.began", "low.began", "screen.began"}));

    // Listeners that claim without swallowing (screens) each keep the touch; all hear its end.
    heard.clear();
    h.claim = true;
    s.claim = true;
    w.input.touchBegan(0, {10, 10});
    w.input.touchMoved(0, {12, 10});
    w.frame();
    w.input.touchEnded(0, {12, 10});
    w.frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"highKid.began", "high.began", "low.began", "screen.began",
                                               "high.moved", "screen.moved", "high.ended", "screen.ended"}));
    h.claim = false;
    s.claim = false;

    // A hidden branch hears nothing; a node outside the running scene hears nothing.
    heard.clear();
    k.claim = true;
    high->setVisible(false);
    Node* loose = Node::create();
    loose->retain();
    Ear lost(&heard, "loose", loose, w.input);
    tap(w, 10, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"low.began", "screen.began"}));
    w.input.removeTouchListener(&lost.listener);
    loose->release();

    // A node destroyed with its listener still registered takes the registration with it.
    size_t before = w.input.listenerCount();
    high->setVisible(true);
    high->removeFromParent();
    EXPECT_EQ(w.input.listenerCount(), before - 2);
    heard.clear();
    tap(w, 10, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"low.began", "screen.began"}));
    for (Ear* e : {&s, &l}) w.input.removeTouchListener(&e->listener);
}

TEST(InputDispatch, WhileOffNothingGetsThroughAndAHeldTouchNeverEnds) {
    World w;
    Scene* scene = w.run();
    KeyScreen* screen = KeyScreen::make();
    scene->addChild(screen);
    screen->setKeysEnabled(true);
    std::vector<std::string> heard;
    Ear ear(&heard, "screen", screen, w.input);
    int cancelled = 0;
    ear.listener.onCancelled = [&](const Touch&) { ++cancelled; };

    w.input.touchBegan(1, {100, 100});
    w.frame();
    EXPECT_EQ(heard, std::vector<std::string>{"screen.began"});
    w.input.setEnabled(false);  // e.g. an input lock taken by another handler
    EXPECT_EQ(cancelled, 1);
    w.input.touchMoved(1, {110, 100});
    w.input.touchEnded(1, {120, 100});
    w.input.keyReleased(KeyCode::Back);
    w.input.touchBegan(2, {5, 5});
    w.frame();
    w.input.setEnabled(true);
    w.input.touchEnded(1, {120, 100});  // the end arriving after the pause: its claim is gone
    w.frame();
    EXPECT_EQ(heard, std::vector<std::string>{"screen.began"});
    EXPECT_EQ(screen->backs, 0);

    w.input.keyReleased(KeyCode::Back);
    w.frame();
    EXPECT_EQ(screen->backs, 1);
    w.input.removeTouchListener(&ear.listener);
}

TEST(InputDispatch, AHandlerThatSwitchesInputOffStopsTheRestOfTheFrame) {
    World w;
    Scene* scene = w.run();
    Node* screen = Node::create();
    scene->addChild(screen);
    std::vector<std::string> heard;
    Ear ear(&heard, "screen", screen, w.input);
    ear.listener.onBegan = [&](const Touch&) {
        heard.push_back("began");
        w.input.setEnabled(false);
        screen->scheduleOnce("set_touch_enable", 0.5f, [&](float) { w.input.setEnabled(true); });
        return true;
    };
    w.input.touchBegan(0, {1, 1});
    w.input.touchEnded(0, {1, 1});
    w.input.touchBegan(1, {1, 1});
    w.frame();
    EXPECT_EQ(heard, std::vector<std::string>{"began"});
    w.frames(30);
    EXPECT_TRUE(w.input.isEnabled());
    tap(w, 1, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "began"}));
    w.input.removeTouchListener(&ear.listener);
}

TEST(InputDispatch, KeysReachOnlyRunningLayersThatEnabledThem) {
    World w;
    Scene* scene = w.run();
    KeyScreen* on = KeyScreen::make();
    KeyScreen* off = KeyScreen::make();
    KeyScreen* early = KeyScreen::make();
    early->retain();
    early->setKeysEnabled(true);  // enabled during the build, before it runs
    scene->addChild(on);
    scene->addChild(off);
    on->setKeysEnabled(true);
    w.input.keyReleased(KeyCode::Back);
    w.frame();
    EXPECT_EQ(on->backs, 1);
    EXPECT_EQ(off->backs, 0);
    EXPECT_EQ(early->backs, 0);
    scene->addChild(early);
    on->setKeysEnabled(false);
    w.input.keyReleased(KeyCode::Back);
    w.frame();
    EXPECT_EQ(on->backs, 1);
    EXPECT_EQ(early->backs, 1);
    early->release();

    // A back key that replaces the scene: a second one in the same frame waits for the next.
    struct Leaver : KeyScreen {
        World* world = nullptr;
        void onKeyReleased(KeyCode k) override {
            KeyScreen::onKeyReleased(k);
            Scene* next = Scene::create();
            KeyScreen* there = KeyScreen::make();
            there->setKeysEnabled(true);
            next->addChild(there);
            arrived = there;
            world->stage->replaceScene(next);
        }
        KeyScreen* arrived = nullptr;
    };
    auto* leaver = new Leaver();
    leaver->init();
    leaver->autorelease();
    leaver->world = &w;
    leaver->setKeysEnabled(true);
    scene->addChild(leaver);
    RefPtr<Leaver> keep(leaver);
    w.input.keyReleased(KeyCode::Back);
    w.input.keyReleased(KeyCode::Back);
    w.frame();
    EXPECT_EQ(leaver->backs, 1);
    w.frame();
    ASSERT_TRUE(leaver->arrived);
    EXPECT_EQ(leaver->backs, 1);
    EXPECT_EQ(leaver->arrived->backs, 1);
}

TEST(InputDispatch, MenuTakesATouchOnItsItemBeforeTheScreenAndFiresOnReleaseOverIt) {
    World w;
    w.image("play.png", 100, 50, 255, 0, 0);
    w.image("play_down.png", 100, 50, 0, 255, 0);
    Scene* scene = w.run();
    Layer* screen = Layer::create();
    scene->addChild(screen);
    std::vector<std::string> heard;
    Ear ear(&heard, "screen", screen, w.input);
    int fired = 0;
    ImageButton* play = ImageButton::create("play.png", "play_down.png", [&](Ref* sender) {
        ++fired;
        EXPECT_EQ(static_cast<Node*>(sender)->tag(), 7);
    });
    ASSERT_TRUE(play);
    play->setTag(7);
    ButtonMenu* menu = ButtonMenu::create(play);
    menu->setPosition(384, 200);
    screen->addChild(menu, 3);

    // Edges count: the item spans 334..434 x 175..225 in screen units.
    w.input.touchBegan(0, {434, 225});
    w.frame();
    EXPECT_EQ(play->file(), "play_down.png");  // the pressed image while held
    EXPECT_TRUE(heard.empty());
    w.input.touchEnded(0, {400, 210});
    w.frame();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(play->file(), "play.png");

    // Sliding off the item and letting go there fires nothing.
    w.input.touchBegan(0, {384, 200});
    w.input.touchMoved(0, {600, 600});
    w.frame();
    EXPECT_EQ(play->file(), "play.png");
    w.input.touchEnded(0, {600, 600});
    w.frame();
    EXPECT_EQ(fired, 1);

    // A disabled menu, a disabled item or a hidden item lets the touch through to the screen.
    menu->setEnabled(false);
    tap(w, 384, 200);
    play->setEnabled(false);
    menu->setEnabled(true);
    tap(w, 384, 200);
    play->setEnabled(true);
    play->setVisible(false);
    tap(w, 384, 200);
    play->setVisible(true);
    tap(w, 500, 500);  // off the item
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "screen.began"), 4);
    w.input.removeTouchListener(&ear.listener);
}

TEST(InputDispatch, OverlappingMenusTheTopmostTakesTheTouchAndOnlyItFires) {
    World w;
    w.image("big.png", 200, 200);
    Scene* scene = w.run();
    Layer* screen = Layer::create();
    scene->addChild(screen);
    Layer* panel = Layer::create();  // a settings panel over the screen
    screen->addChild(panel, 5);
    std::vector<std::string> fired;
    auto menuOf = [&](const char* name) {
        auto fire = [&fired, name](Ref*) { fired.push_back(name); };
        return ButtonMenu::create(ImageButton::create("big.png", "big.png", fire));
    };
    ButtonMenu* low = menuOf("low");     // the screen's own, under the panel
    ButtonMenu* first = menuOf("first"); // two in the panel at one z-order: the later is on top
    ButtonMenu* second = menuOf("second");
    ButtonMenu* raised = menuOf("raised");
    for (ButtonMenu* m : {low, first, second, raised}) ASSERT_TRUE(m);
    screen->addChild(low, 10);  // z-order 10 on the screen: drawn above the panel (z-order 5)
    panel->addChild(first);
    panel->addChild(second);
    low->setPosition(300, 300);
    first->setPosition(400, 400);
    second->setPosition(450, 450);
    raised->setPosition(500, 500);
    panel->addChild(raised, -1);  // drawn under the panel's own content

    struct Case { Vec2 at; const char* fires; };
    const Case cases[] = {
        {{250, 250}, "low"},     // only the screen's menu is there
        {{350, 350}, "low"},     // low, first and second: low is drawn above the whole panel
        {{420, 420}, "second"},  // first and second overlap: the one added later is on top
        {{520, 520}, "second"},  // second over raised, which sits under the panel's z-order 0
        {{580, 580}, "raised"},
    };
    for (const Case& c : cases) {
        fired.clear();
        tap(w, c.at.x, c.at.y);
        EXPECT_EQ(fired, std::vector<std::string>{c.fires}) << c.at.x << "," << c.at.y;
    }
}

TEST(InputDispatch, AMenuUnderARotatedScaledParentHitTestsInItsOwnSpace) {
    World w;
    w.image("btn.png", 40, 40);
    Scene* scene = w.run();
    Layer* popup = Layer::create();
    scene->addChild(popup);
    popup->setScale(0.5f);  // scaled about the screen's centre (384, 512)
    int fired = 0;
    ButtonMenu* menu = ButtonMenu::create(ImageButton::create("btn.png", "btn.png", [&](Ref*) { ++fired; }));
    menu->setPosition(584, 512);  // 200 right of the centre: on screen 100 right
    popup->addChild(menu);
    tap(w, 584, 512);
    EXPECT_EQ(fired, 0);
    tap(w, 484 + 9, 512 - 9);
    EXPECT_EQ(fired, 1);
}

TEST(InputDispatch, ButtonHandlersMayRemoveTheirMenuOrReplaceTheScene) {
    World w;
    w.image("b.png", 50, 50);
    Scene* scene = w.run();
    Layer* screen = Layer::create();
    scene->addChild(screen);
    ButtonMenu* menu = nullptr;
    int fired = 0;
    menu = ButtonMenu::create(ImageButton::create("b.png", "b.png", [&](Ref*) {
        ++fired;
        menu->removeFromParent();
    }));
    menu->setPosition(100, 100);
    screen->addChild(menu);
    ButtonMenu* next = ButtonMenu::create(ImageButton::create("b.png", "b.png", [&](Ref*) {
        ++fired;
        w.stage->replaceScene(Scene::create());
    }));
    next->setPosition(300, 300);
    screen->addChild(next);
    tap(w, 100, 100);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(screen->children().size(), 1u);
    tap(w, 100, 100);
    EXPECT_EQ(fired, 1);
    // Both taps in one frame: the second arrives after the replacement and goes to the new scene.
    w.input.touchBegan(0, {300, 300});
    w.input.touchEnded(0, {300, 300});
    w.input.touchBegan(1, {300, 300});
    w.input.touchEnded(1, {300, 300});
    w.frame();
    EXPECT_EQ(fired, 2);
    w.frames(2);
    EXPECT_NE(w.stage->runningScene(), scene);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(w.input.listenerCount(), 0u);
}
