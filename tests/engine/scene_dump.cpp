// The node-tree dump: valid JSON, every node depth first with the fields that screen checks
// read, boxes in scene units.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/actions/actions.h"
#include "engine/scene/dump.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "tests/engine/core_fixture.h"

using namespace eng;
using enginetest::World;

namespace {

// Just enough JSON to read a dump back: objects, arrays, strings, numbers, true/false/null.
struct Json {
    enum Kind { Null, Bool, Num, Str, Arr, Obj } kind = Null;
    bool b = false;
    double num = 0;
    std::string str;
    std::vector<Json> arr;
    std::map<std::string, Json> obj;
    // A missing key yields one shared Null value instead of throwing, so chained lookups work and
    // an absent field reads as 0, false or an empty string.
    const Json& operator[](const std::string& k) const {
        static Json none;
        auto it = obj.find(k);
        return it == obj.end() ? none : it->second;
    }
};

// A recursive descent reader with one cursor, i, that each method moves past what it has read.
// Once set, bad is never cleared, so one check after the outermost value() covers the whole
// nesting. The text is held by reference and must outlive the reader.
struct Reader {
    const std::string& s;
    size_t i = 0;
    bool bad = false;
    void ws() {
        while (i < s.size() && isspace(uint8_t(s[i]))) ++i;
    }
    // Skips white space first, and leaves the cursor on the next character when that is not c, so
    // a caller can try another.
    bool eat(char c) {
        ws();
        if (i < s.size() && s[i] == c) return ++i, true;
        return false;
    }
    std::string string() {
        std::string out;
        if (!eat('"')) return bad = true, out;
        while (i < s.size() && s[i] != '"') {
            if (s[i] == '\\') {
                // Taking the character after the backslash here keeps an escaped quote from ending
                // the loop.
                ++i;
                char e = s[i++];
                if (e == 'n') out += '\n';
                else if (e == 'u') out += char(std::stoi(s.substr(i, 4), nullptr, 16)), i += 4;
                else out += e;
            } else {
                out += s[i++];
            }
        }
        // The text ran out before the closing quote.
        if (i >= s.size()) bad = true;
        ++i;
        return out;
    }
    Json value() {
        Json v;
        ws();
        if (i >= s.size()) return bad = true, v;
        char c = s[i];
        if (c == '{') {
            ++i;
            v.kind = Json::Obj;
            // The loop below demands a key on its first pass, so an empty object has to return
            // here.
            if (eat('}')) return v;
            do {
                std::string k = string();
                if (!eat(':')) bad = true;
                // Recursion reads the member's value; a repeated key keeps the last one.
                v.obj[k] = value();
            } while (!bad && eat(','));
            if (!eat('}')) bad = true;
        } else if (c == '[') {
            ++i;
            v.kind = Json::Arr;
            if (eat(']')) return v;
            do v.arr.push_back(value());
            while (!bad && eat(','));
            if (!eat(']')) bad = true;
        } else if (c == '"') {
            v.kind = Json::Str;
            // The cursor still stands on the opening quote, because string() eats it itself.
            v.str = string();
        } else if (s.compare(i, 4, "true") == 0 || s.compare(i, 5, "false") == 0) {
            v.kind = Json::Bool;
            v.b = s[i] == 't';
            i += v.b ? 4 : 5;
        } else if (s.compare(i, 4, "null") == 0) {
            // The kind is already Null by default, so only the cursor moves.
            i += 4;
        } else {
            size_t used = 0;
            v.kind = Json::Num;
            // Only the next 40 characters are copied, not the rest of the dump. The parse stops at
            // the first character that is no part of a number: for "70, 880" used is 2, which
            // leaves the comma to the array loop.
            v.num = std::stod(s.substr(i, 40), &used);
            if (!used) bad = true;
            i += used;
        }
        return v;
    }
};

}  // namespace

TEST(SceneDump, ListsEveryNodeWithItsFieldsAndBoxesInSceneUnits) {
    World w;
    w.image("Dress 4_Use.png", 100, 200);
    w.image("Menu-Button.png", 60, 40);
    Scene* scene = w.run();
    Layer* screen = Layer::create();
    scene->addChild(screen);
    Layer* popup = Layer::create();
    popup->setScale(0.5f);
    // Added before the menu but with a higher z, so the dump's order must come from z and not from
    // the order of addition.
    screen->addChild(popup, 10);
    Sprite* dress = Sprite::create("Dress 4_Use.png");
    // The centre of the 768 by 1024 layer, the point that the popup's scaling leaves in place.
    dress->setPosition(384, 512);
    dress->setTag(4);
    // The quotes in the name make the dump escape them, and the reader undo it.
    dress->setName("dress \"layer\"");
    dress->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    popup->addChild(dress, 2);
    ButtonMenu* menu = ButtonMenu::create(ImageButton::create("Menu-Button.png", "Menu-Button.png", nullptr));
    menu->setPosition(100, 900);
    screen->addChild(menu, 1);
    Sprite* parked = Sprite::create("Dress 4_Use.png");
    // Right of the 768 wide layer, hidden and scaled to nothing: the node must be listed all the
    // same.
    parked->setPosition(1500, 100);
    parked->setVisible(false);
    parked->setScale(0);
    screen->addChild(parked);

    std::string text = dumpTree(scene);
    Reader r{text};
    Json root = r.value();
    // Stops here on malformed text, before the lookups below index into arrays that may be empty.
    ASSERT_FALSE(r.bad) << text;
    EXPECT_EQ(root["kind"].str, "scene");
    const Json& scr = root["children"].arr.at(0);
    EXPECT_EQ(scr["kind"].str, "layer");
    ASSERT_EQ(scr["children"].arr.size(), 3u);
    // Children in drawing order: the parked sprite (z 0), the menu (1), the popup (10).
    const Json& p = scr["children"].arr[0];
    EXPECT_EQ(p["file"].str, "Dress 4_Use.png");
    EXPECT_EQ(p["visible"].b, false);
    // At scale 0 the box shrinks to the sprite's position, with no width.
    EXPECT_EQ(p["box"].arr[0].num, 1500);
    EXPECT_EQ(p["box"].arr[2].num, 0);
    const Json& m = scr["children"].arr[1];
    EXPECT_EQ(m["kind"].str, "menu");
    EXPECT_EQ(m["z"].num, 1);
    const Json& item = m["children"].arr.at(0);
    EXPECT_EQ(item["kind"].str, "image_button");
    EXPECT_EQ(item["file"].str, "Menu-Button.png");
    EXPECT_EQ(item["box"].arr[0].num, 70);  // 100 - 60 / 2, in scene units
    // 900 - 40 / 2, the bottom edge.
    EXPECT_EQ(item["box"].arr[1].num, 880);
    const Json& d = scr["children"].arr[2]["children"].arr.at(0);
    EXPECT_EQ(d["kind"].str, "sprite");
    EXPECT_EQ(d["name"].str, "dress \"layer\"");
    EXPECT_EQ(d["tag"].num, 4);
    EXPECT_EQ(d["z"].num, 2);
    EXPECT_EQ(d["actions"].num, 1);
    EXPECT_EQ(d["position"].arr[0].num, 384);
    EXPECT_EQ(d["anchor"].arr[0].num, 0.5);
    // The node's own scale: the popup's 0.5 shows only in the box.
    EXPECT_EQ(d["scaleX"].num, 1);
    EXPECT_EQ(d["opacity"].num, 255);
    // The popup at half scale about the centre halves the dress's box on screen.
    EXPECT_EQ(d["box"].arr[0].num, 384 - 25);
    EXPECT_EQ(d["box"].arr[1].num, 512 - 50);
    // A box lists x, y, width, height: 100 * 0.5 wide and 200 * 0.5 high.
    EXPECT_EQ(d["box"].arr[2].num, 50);
    EXPECT_EQ(d["box"].arr[3].num, 100);
    EXPECT_EQ(dumpTree(nullptr), "null\n");
}
