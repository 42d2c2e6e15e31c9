// A frame copies from the frame before what did not change: still parts of the scene are not
// walked again, and every change (a move, a turn, a hide, a removal, a new picture, a burst's
// particles) shows in the very next frame, quad for quad as a full drawing gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/particles/emitter.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/core_fixture.h"

using namespace eng;
using enginetest::World;

namespace {

// A sprite that counts how often the walk asks it for its quad.
class CountedSprite : public Sprite {
public:
    static CountedSprite* make(Texture* t) {
        auto* s = new CountedSprite();
        s->init(t);
        s->autorelease();
        return s;
    }
    void draw(DrawList& out, const Affine& world, float opacity) override {
        ++draws;
        Sprite::draw(out, world, opacity);
    }
    int draws = 0;
};

bool sameQuads(const DrawList& x, const DrawList& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        const Quad &p = x.quads()[i], &q = y.quads()[i];
        if (p.texture != q.texture || p.blend != q.blend || p.color.r != q.color.r || p.color.g != q.color.g ||
            p.color.b != q.color.b || p.color.a != q.color.a)
            return false;
        for (int k = 0; k < 4; ++k)
            if (p.corners[k].x != q.corners[k].x || p.corners[k].y != q.corners[k].y || p.uv[k].x != q.uv[k].x ||
                p.uv[k].y != q.uv[k].y)
                return false;
    }
    return true;
}

// A small screen: a panel of sprites (one of them a counted one, one group under a node of
// its own), a colour wash, a second picture to switch to.
struct Screen {
    World w;
    Layer* layer = nullptr;
    Node* panel = nullptr;
    Node* group = nullptr;
    std::vector<Sprite*> row;  // the group's sprites, side by side
    CountedSprite* counted = nullptr;
    Sprite* item = nullptr;
    ColorLayer* wash = nullptr;
    DrawList frame;  // what the last step drew

    Screen() {
        w.image("item.png", 40, 30);
        w.image("other.png", 20, 50);
        Scene* scene = w.run();
        layer = Layer::create();
        scene->addChild(layer);
        wash = ColorLayer::create(Color(10, 20, 30, 128), 768, 1024);
        layer->addChild(wash, -1);
        panel = Node::create();
        panel->setPosition(100, 200);
        layer->addChild(panel, 1);
        counted = CountedSprite::make(w.textures.get("item.png"));
        panel->addChild(counted);
        item = Sprite::create("item.png");
        item->setPosition(50, 60);
        panel->addChild(item, 2);
        group = Node::create();
        group->setPosition(300, 400);
        layer->addChild(group, 3);
        for (int i = 0; i < 3; ++i) {
            Sprite* s = Sprite::create("item.png");
            s->setPosition(float(i) * 45, 0);
            group->addChild(s);
            row.push_back(s);
        }
    }
    void step() {
        w.stage->step(1.0f / 60, [this](DrawList& list) { frame = list; });
    }
    // The running scene drawn from scratch.
    DrawList full() {
        DrawList list;
        w.stage->drawRunning(list);
        return list;
    }
};

}  // namespace

TEST(SceneFrameReuse, AStillSubtreeIsNotWalkedAgainWhileItsNeighboursMove) {
    Screen s;
    s.step();
    EXPECT_EQ(s.counted->draws, 1);
    // Something beside the panel turns every frame: the panel's quads are copied.
    s.group->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    for (int i = 0; i < 10; ++i) {
        s.step();
        ASSERT_TRUE(sameQuads(s.frame, s.full())) << "frame " << i;
    }
    EXPECT_EQ(s.counted->draws, 1 + 10);  // the full drawings above; the frames drew it once
    // Its own move draws it anew, once.
    s.counted->setPosition(5, 5);
    s.step();
    s.step();
    EXPECT_EQ(s.counted->draws, 1 + 10 + 1);
    EXPECT_TRUE(sameQuads(s.frame, s.full()));
}

TEST(SceneFrameReuse, StillNeighboursAreCopiedAsOneRange) {
    World w;
    w.image("item.png", 40, 30);
    Scene* scene = w.run();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    std::vector<Sprite*> items;
    for (int i = 0; i < 20; ++i) {
        Sprite* s = Sprite::create("item.png");
        s->setPosition(float(i) * 30, 100);
        layer->addChild(s);
        items.push_back(s);
    }
    DrawList frame;
    const auto step = [&] { w.stage->step(1.0f / 60, [&](DrawList& list) { frame = list; }); };
    const auto fresh = [&] {
        DrawList list;
        w.stage->drawRunning(list);
        return list;
    };
    step();
    step();
    EXPECT_EQ(frame.copies(), 1u);  // nothing changed: the scene is one copy
    // One in the middle turns every frame: the still ones before it and after it are two copies.
    // (The first such frame walks the layer whole: the frame before copied it as one.)
    items[10]->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
    step();
    ASSERT_TRUE(sameQuads(frame, fresh()));
    for (int i = 0; i < 5; ++i) {
        step();
        ASSERT_TRUE(sameQuads(frame, fresh())) << "frame " << i;
        EXPECT_EQ(frame.copies(), 2u) << "frame " << i;
    }
    // A hidden one leaves no gap in a run; one drawn in a new place in the order breaks it.
    items[4]->setVisible(false);
    step();
    step();
    EXPECT_TRUE(sameQuads(frame, fresh()));
    EXPECT_EQ(frame.copies(), 2u);
    items[15]->setZOrder(1);
    step();
    EXPECT_TRUE(sameQuads(frame, fresh()));
    EXPECT_EQ(frame.copies(), 4u);  // up to the turning one, 11 to 14, 16 on, the one put last
    step();
    EXPECT_TRUE(sameQuads(frame, fresh()));
    EXPECT_EQ(frame.copies(), 2u);  // in their new order they lie one after another again
}

TEST(SceneFrameReuse, ChangedChildrenAreDrawnInTheirPlacesHoweverManyChange) {
    // Every `every`-th of 20 items turns, and every third of those is also hidden and shown in
    // turn, so that the changed ones' quads grow and shrink under the still ones around them.
    for (int every : {20, 7, 3, 1}) {
        World w;
        w.image("item.png", 40, 30);
        Scene* scene = w.run();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        Node* holder = Node::create();  // a still parent between the layer and a changing child
        layer->addChild(holder, 1);
        Sprite* deep = Sprite::create("item.png");
        holder->addChild(deep);
        std::vector<Sprite*> items;
        for (int i = 0; i < 20; ++i) {
            Sprite* s = Sprite::create("item.png");
            s->setPosition(float(i) * 30, 100);
            layer->addChild(s, i % 2 ? 2 : 0);
            items.push_back(s);
        }
        DrawList frame;
        const auto step = [&] { w.stage->step(1.0f / 60, [&](DrawList& list) { frame = list; }); };
        for (int f = 0; f < 8; ++f) {
            for (int i = every - 1; i < 20; i += every) {
                items[size_t(i)]->setRotation(float(f * 10 + i));
                if (i % 3 == 0) items[size_t(i)]->setVisible(f % 2 == 0);
            }
            deep->setPosition(float(f), 0);
            step();
            DrawList fresh;
            w.stage->drawRunning(fresh);
            ASSERT_TRUE(sameQuads(frame, fresh)) << "every " << every << ", frame " << f;
        }
    }
}

TEST(SceneFrameReuse, EveryChangeShowsInTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(Screen&)> change;
    };
    const Case cases[] = {
        {"the sprite moves", [](Screen& s) { s.item->setPosition(70, 80); }},
        {"the sprite turns", [](Screen& s) { s.item->setRotation(30); }},
        {"the sprite grows", [](Screen& s) { s.item->setScale(1.5f, 0.5f); }},
        {"its anchor moves", [](Screen& s) { s.item->setAnchor({0, 1}); }},
        {"the sprite hides", [](Screen& s) { s.item->setVisible(false); }},
        {"the panel hides", [](Screen& s) { s.panel->setVisible(false); }},
        {"the sprite fades", [](Screen& s) { s.item->setOpacity(100); }},
        {"the panel fades", [](Screen& s) { s.panel->setOpacity(60); }},
        {"the sprite is tinted", [](Screen& s) { s.item->setColor(Color(255, 0, 0)); }},
        {"the sprite shows another picture", [](Screen& s) { s.item->setTexture("other.png"); }},
        {"the sprite flips", [](Screen& s) { s.item->setFlippedY(true); }},
        {"the sprite adds its light", [](Screen& s) { s.item->setBlend(BlendMode::Additive); }},
        {"the sprite goes under its sibling", [](Screen& s) { s.item->setZOrder(-1); }},
        {"the sprite is removed", [](Screen& s) { s.item->removeFromParent(); }},
        {"the group loses its children", [](Screen& s) { s.group->removeAllChildren(); }},
        {"a sprite is added", [](Screen& s) { s.group->addChild(Sprite::create("other.png"), -2); }},
        {"the sprite moves to another parent",
         [](Screen& s) {
             s.item->retain();
             s.item->removeFromParent(false);
             s.group->addChild(s.item);
             s.item->release();
         }},
        {"the sprite goes to another parent and back, and moves",
         [](Screen& s) {
             s.item->retain();
             s.item->removeFromParent(false);
             s.group->addChild(s.item);
             s.step();
             s.item->removeFromParent(false);
             s.panel->addChild(s.item, 2);
             s.step();
             s.item->release();
             s.item->setPosition(20, 30);
         }},
        {"the middle one of a row moves", [](Screen& s) { s.row[1]->setPosition(45, 20); }},
        {"the middle one of a row hides", [](Screen& s) { s.row[1]->setVisible(false); }},
        {"the first of a row goes last", [](Screen& s) { s.row[0]->setZOrder(1); }},
        {"the last of a row goes first", [](Screen& s) { s.row[2]->setZOrder(-1); }},
        {"the row turns round",
         [](Screen& s) {
             s.row[1]->setZOrder(1);
             s.row[0]->setZOrder(2);
         }},
        {"a hidden one of a row shows again",
         [](Screen& s) {
             s.row[1]->setVisible(false);
             s.step();
             s.row[1]->setVisible(true);
             s.row[0]->setColor(Color(0, 255, 0));
         }},
        {"a hidden group's sprite moves, then the group shows",
         [](Screen& s) {
             s.group->setVisible(false);
             s.step();
             s.row[1]->setPosition(45, 30);
             s.step();
             s.row[2]->setColor(Color(0, 0, 255));
             s.group->setVisible(true);
         }},
        {"a changed sprite is removed in the same frame",
         [](Screen& s) {
             s.row[1]->setPosition(45, 30);
             s.row[1]->removeFromParent();
         }},
        {"one sprite changes, then another beside it",
         [](Screen& s) {
             s.row[0]->setPosition(0, 30);
             s.step();
             s.row[2]->setScale(2);
         }},
        {"the sprites of the row and the panel all change",
         [](Screen& s) {
             for (Sprite* r : s.row) r->setRotation(10);
             s.item->setOpacity(50);
             s.counted->setPosition(1, 1);
         }},
        {"a sprite changes and its group moves",
         [](Screen& s) {
             s.row[1]->setColor(Color(0, 0, 255));
             s.group->setPosition(310, 400);
         }},
        {"the panel moves", [](Screen& s) { s.panel->setPosition(120, 200); }},
        {"the layer turns", [](Screen& s) { s.layer->setRotation(5); }},
        {"the wash changes colour", [](Screen& s) { s.wash->setFill(Color(200, 0, 0, 255)); }},
        {"a capture draws the scene between frames",
         [](Screen& s) {
             s.full();
             s.item->setPosition(10, 10);
             s.full();
         }},
    };
    for (const Case& c : cases) {
        Screen s;
        s.step();
        s.step();  // the second frame copies it all
        const DrawList before = s.full();
        ASSERT_TRUE(sameQuads(s.frame, before)) << c.what;
        c.change(s);
        s.step();
        EXPECT_FALSE(sameQuads(s.frame, before)) << c.what << ": the change shows";
        EXPECT_TRUE(sameQuads(s.frame, s.full())) << c.what;
        s.step();
        EXPECT_TRUE(sameQuads(s.frame, s.full())) << c.what << ", a frame later";
    }
}

TEST(SceneFrameReuse, ABurstsParticlesMoveEveryFrameUntilItLeaves) {
    Screen s;
    ParticleDescription d;
    d.maxParticles = 5;
    d.life = 0.2f;
    d.emissionRate = 50;
    d.duration = 0.1f;
    d.speed = 100;
    d.startSize = 10;
    d.startColor = {1, 1, 1, 1};
    d.endColor = {1, 1, 1, 0.5f};
    RefPtr<ParticleEmitter> e = ParticleEmitter::createFromDescription(d, s.w.textures.get("item.png"));
    s.panel->addChild(e.get());
    size_t most = 0;
    DrawList last;
    for (int i = 0; i < 30; ++i) {
        s.step();
        ASSERT_TRUE(sameQuads(s.frame, s.full())) << "frame " << i;
        if (i > 0 && e->particleCount() > 0) {
            EXPECT_FALSE(sameQuads(s.frame, last)) << "frame " << i;
        }
        most = std::max(most, s.frame.size());
        last = s.frame;
    }
    EXPECT_EQ(e->parent(), nullptr);  // the burst played out and left the scene
    EXPECT_GT(most, s.frame.size());
}
