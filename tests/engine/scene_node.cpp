// Node semantics: drawing order, visibility, anchors, layer placement, bounding boxes,
// space conversion, opacity and ownership.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/core_fixture.h"

using namespace eng;
using enginetest::World;

namespace {

// A node that draws one flat quad tagged by its name's length, so draw order can be read back.
class Marker : public Node {
public:
    static Marker* make(int id) {
        auto* m = new Marker();
        m->id = id;
        m->setContentSize({10, 10});
        m->autorelease();
        return m;
    }
    void draw(DrawList& out, const Affine& world, float opacity) override {
        Quad q = Quad();
        q.corners[0] = world.apply({0, 0});
        q.color = {float(id), 0, 0, opacity};
        out.add(q);
    }
    int id = 0;
};

struct Counted : Node {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

std::vector<int> drawOrder(Node* root) {
    DrawList list;
    root->visit(list, Affine::identity(), 1.0f);
    std::vector<int> ids;
    for (const Quad& q : list.quads()) ids.push_back(int(q.color.r));
    return ids;
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

}  // namespace

TEST(SceneNode, ChildrenDrawInZOrderThenOrderOfAdditionAndParentBetweenNegativeAndPositive) {
    World w;
    Marker* root = Marker::make(100);
    root->retain();
    root->addChild(Marker::make(1), 5);
    root->addChild(Marker::make(2), 0);
    root->addChild(Marker::make(3), 5);
    root->addChild(Marker::make(4), -1);
    root->addChild(Marker::make(5), 0);
    EXPECT_EQ(drawOrder(root), (std::vector<int>{4, 100, 2, 5, 1, 3}));

    // Moving a child to another z-order re-sorts; within one z-order the order of addition
    // still rules: the moved child was added after 1 and before 3.
    Node* two = root->children()[1];
    ASSERT_EQ(static_cast<Marker*>(two)->id, 2);
    two->setZOrder(5);
    EXPECT_EQ(drawOrder(root), (std::vector<int>{4, 100, 5, 1, 2, 3}));
    std::vector<int> listed;
    for (Node* c : root->children()) listed.push_back(static_cast<Marker*>(c)->id);
    EXPECT_EQ(listed, (std::vector<int>{4, 5, 1, 2, 3}));
    root->release();
}

TEST(SceneNode, HiddenNodeHidesItsSubtreeAndOpacityMultipliesDown) {
    World w;
    Marker* root = Marker::make(1);
    root->retain();
    Marker* mid = Marker::make(2);
    Marker* leaf = Marker::make(3);
    root->addChild(mid);
    mid->addChild(leaf);
    mid->setOpacity(128);
    leaf->setOpacity(128);

    DrawList list;
    root->visit(list, Affine::identity(), 1.0f);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FLOAT_EQ(list.quads()[0].color.a, 1.0f);
    EXPECT_NEAR(list.quads()[1].color.a, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(list.quads()[2].color.a, (128 / 255.0f) * (128 / 255.0f), 1e-6);

    mid->setVisible(false);
    EXPECT_EQ(drawOrder(root), (std::vector<int>{1}));
    root->release();
}

TEST(SceneNode, AnchorDefaultsAndLayerPlacement) {
    World w;
    w.image("box.png", 40, 20);
    Node* n = Node::create();
    Sprite* s = Sprite::create("box.png");
    Layer* l = Layer::create();
    ASSERT_TRUE(s && l);
    EXPECT_EQ(n->anchor(), Vec2(0, 0));
    EXPECT_EQ(s->anchor(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(l->contentSize(), Size(768, 1024));
    EXPECT_TRUE(l->positionIgnoresAnchor());

    // A sprite is centred on its position.
    s->setPosition(100, 200);
    expectRect(s->boundingBox(), 80, 190, 40, 20);

    // A layer is placed by its bottom-left corner...
    l->setPosition(10, 20);
    expectRect(l->boundingBox(), 10, 20, 768, 1024);
    // ...but scales about its centre, so a popup grows out of the middle of the screen.
    l->setPosition(0, 0);
    l->setScale(0.5f);
    expectRect(l->boundingBox(), 192, 256, 384, 512);
    EXPECT_NEAR(l->toWorldSpace({384, 512}).x, 384, 1e-3);
    EXPECT_NEAR(l->toWorldSpace({384, 512}).y, 512, 1e-3);
    EXPECT_NEAR(l->toWorldSpace({0, 0}).x, 192, 1e-3);
}

TEST(SceneNode, BoundingBoxThroughScaleAndClockwiseRotation) {
    World w;
    w.image("bar.png", 100, 20);
    Sprite* s = Sprite::create("bar.png");
    ASSERT_TRUE(s);
    s->setPosition(300, 300);
    s->setScale(2.0f, 0.5f);
    expectRect(s->boundingBox(), 200, 295, 200, 10);

    // A quarter turn clockwise stands the bar upright.
    s->setScale(1);
    s->setRotation(90);
    expectRect(s->boundingBox(), 290, 250, 20, 100);
    // Clockwise with Y up: the right end of the bar goes down.
    Vec2 rightEnd = s->toWorldSpace({100, 10});
    EXPECT_NEAR(rightEnd.x, 300, 1e-3);
    EXPECT_NEAR(rightEnd.y, 250, 1e-3);
    // 45 degrees: the axis-aligned box of the turned rectangle.
    s->setRotation(45);
    float half = (100 + 20) / 2 * std::sqrt(0.5f);
    expectRect(s->boundingBox(), 300 - half, 300 - half, 2 * half, 2 * half);
}

TEST(SceneNode, ScaleZeroGivesAnEmptyBoxAtThePositionThatStillTouches) {
    World w;
    w.image("drop.png", 30, 30);
    Sprite* s = Sprite::create("drop.png");
    ASSERT_TRUE(s);
    s->setPosition(50, 60);
    s->setScale(0);
    Rect box = s->boundingBox();
    expectRect(box, 50, 60, 0, 0);
    // Edges count: the empty box touches a box that contains its point, and none that doesn't.
    EXPECT_TRUE(box.intersects(Rect(40, 50, 10, 10)));
    EXPECT_TRUE(box.intersects(Rect(50, 60, 5, 5)));
    EXPECT_FALSE(box.intersects(Rect(51, 61, 5, 5)));
    EXPECT_TRUE(Rect(0, 0, 10, 10).contains({10, 10}));
    EXPECT_FALSE(Rect(0, 0, 10, 10).contains({10.01f, 10}));
}

TEST(SceneNode, BoundingBoxFollowsTheAnchorAndALayerTurnsAboutItsCentre) {
    World w;
    w.image("tag.png", 40, 20);
    Sprite* s = Sprite::create("tag.png");
    ASSERT_TRUE(s);
    s->setPosition(100, 200);
    // The anchor is the point of the picture that sits on the position, and the pivot of
    // scale and rotation.
    struct Case { Vec2 anchor; float scale, degrees; Rect box; };
    const Case cases[] = {
        {{0, 0}, 1, 0, Rect(100, 200, 40, 20)},
        {{1, 1}, 1, 0, Rect(60, 180, 40, 20)},
        {{0, 0}, 2, 0, Rect(100, 200, 80, 40)},
        {{1, 0.5f}, 0.5f, 0, Rect(80, 195, 20, 10)},
        {{0, 0}, 1, 90, Rect(100, 160, 20, 40)},   // clockwise about the bottom-left corner
        {{1, 1}, 1, -90, Rect(100, 160, 20, 40)},  // counter-clockwise about the top-right
        {{0, 0}, 0, 0, Rect(100, 200, 0, 0)},
        {{1, 1}, 0, 45, Rect(100, 200, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.anchor.x << "," << c.anchor.y << " x" << c.scale << " "
                                          << c.degrees << "deg");
        s->setAnchor(c.anchor);
        s->setScale(c.scale);
        s->setRotation(c.degrees);
        expectRect(s->boundingBox(), c.box.minX(), c.box.minY(), c.box.size.width, c.box.size.height);
    }

    // A full-screen layer placed by its bottom-left corner turns about the screen's centre.
    Layer* l = Layer::create();
    ASSERT_TRUE(l);
    l->setRotation(90);
    expectRect(l->boundingBox(), 384 - 512, 512 - 384, 1024, 768);
    Vec2 centre = l->toWorldSpace({384, 512});
    EXPECT_NEAR(centre.x, 384, 1e-3);
    EXPECT_NEAR(centre.y, 512, 1e-3);
    // Clockwise: the layer's bottom-left corner swings up to the top-left.
    Vec2 corner = l->toWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 384 - 512, 1e-3);
    EXPECT_NEAR(corner.y, 512 + 384, 1e-3);
    // Moved, half size and half turned, it still turns and scales about its own centre.
    l->setPosition(10, 20);
    l->setScale(0.5f);
    l->setRotation(180);
    expectRect(l->boundingBox(), 10 + 192, 20 + 256, 384, 512);
    Vec2 moved = l->toWorldSpace({0, 0});
    EXPECT_NEAR(moved.x, 394 + 192, 1e-3);
    EXPECT_NEAR(moved.y, 532 + 256, 1e-3);
}

TEST(SceneNode, SpaceConversionRoundTripsThroughNestedTransforms) {
    World w;
    Node* outer = Node::create();
    Node* inner = Node::create();
    outer->retain();
    outer->addChild(inner);
    outer->setPosition(100, 50);
    outer->setScale(2);
    outer->setRotation(30);
    inner->setPosition(10, 20);
    inner->setRotation(-75);
    inner->setScale(0.5f, 3);
    for (Vec2 p : {Vec2(0, 0), Vec2(7, -3), Vec2(300, 900)}) {
        Vec2 back = inner->toWorldSpace(inner->toNodeSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-2);
        EXPECT_NEAR(back.y, p.y, 1e-2);
    }
    // The child's origin sits at its position in the parent's space.
    Vec2 origin = outer->toNodeSpace(inner->toWorldSpace({0, 0}));
    EXPECT_NEAR(origin.x, 10, 1e-3);
    EXPECT_NEAR(origin.y, 20, 1e-3);
    outer->release();
}

// A node keeps its transform while it stands still; each change of its place, anchor, scale,
// turn or size gives the transform a fresh node with the same values has.
TEST(SceneNode, EveryChangeOfPlaceOrShapeMovesTheKeptTransform) {
    World w;
    using Change = void (*)(Node*);
    const Change changes[] = {
        [](Node* n) { n->setPosition({30, -4}); },
        [](Node* n) { n->setPosition(7, 9); },
        [](Node* n) { n->setAnchor({0.2f, 0.9f}); },
        [](Node* n) { n->setPositionIgnoresAnchor(true); },
        [](Node* n) { n->setScale(2.5f); },
        [](Node* n) { n->setScale(0.5f, 3); },
        [](Node* n) { n->setScaleX(-1); },
        [](Node* n) { n->setScaleY(0); },
        [](Node* n) { n->setRotation(33); },
        [](Node* n) { n->setContentSize({64, 20}); },
    };
    const auto start = [](Node* n) {
        n->setPosition(100, 50);
        n->setAnchor({0.5f, 0.5f});
        n->setContentSize({10, 40});
        n->setRotation(-12);
    };
    for (size_t i = 0; i < sizeof changes / sizeof *changes; ++i) {
        Node* kept = Node::create();
        Node* fresh = Node::create();
        start(kept);
        (void)kept->nodeToParent();  // worked out and kept
        changes[i](kept);
        start(fresh);
        changes[i](fresh);
        const Affine a = kept->nodeToParent(), b = fresh->nodeToParent();
        EXPECT_TRUE(a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty)
            << "change " << i;
        const Rect box = kept->boundingBox(), want = fresh->boundingBox();
        expectRect(box, want.minX(), want.minY(), want.size.width, want.size.height);
    }
}

TEST(SceneNode, ParentRetainsChildrenAndAutoreleaseDrainsAtFrameEnd) {
    World w;
    Counted::alive = 0;
    auto* parent = new Counted();
    auto* child = new Counted();
    child->autorelease();
    parent->addChild(child);
    EXPECT_EQ(child->referenceCount(), 2);
    w.frame();  // the pool lets go; the parent still holds the child
    EXPECT_EQ(Counted::alive, 2);
    EXPECT_EQ(child->referenceCount(), 1);
    child->retain();
    parent->removeChild(child);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(Counted::alive, 2);
    child->release();
    EXPECT_EQ(Counted::alive, 1);
    parent->addChild(new Counted());  // the parent's reference is the only one beyond the new
    parent->children()[0]->release();
    parent->release();
    EXPECT_EQ(Counted::alive, 0);
}

