// The photo view: the outfit, the backgrounds, the camera, the saved picture and the popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/picture_writer.h"
#include "engine/scene/render_target.h"
#include "game/app/globals.h"
#include "game/screen/Setting_Playarea.h"
#include "game/menus/level_screen.h"
#include "game/photo/photo_view_playarea.h"
#include "tests/harness/game_driver.h"

namespace fs = std::filesystem;

namespace {

std::string file_of(eng::Sprite* s) { return s ? s->file() : std::string("<missing>"); }

struct PhotoTest : ::testing::Test {
    GameDriver game;
    photo_view_playarea* screen = nullptr;

    void SetUp() override { open_photo_view(); }
    void open_photo_view() {
        game.context().stage->replaceScene(photo_view_playarea::createScene());
        game.frames(1);
        screen = game.screen<photo_view_playarea>();
        ASSERT_NE(screen, nullptr);
    }
    std::string saved_path() { return game.context().dataDir + "/Image_Save.png"; }
    // Frame by frame until the picture is read back, then the wait for its writing.
    void frames_until_saved() {
        for (int f = 0; f < 60 && game.context().pictures->readingBack() > 0; ++f) game.frames(1);
        EXPECT_EQ(game.context().pictures->readingBack(), 0) << "the frames read the picture back";
        game.context().pictures->flush();
    }
    void take_photo() {
        game.tap_on(screen->camera_button);
        game.frames(2);
        game.context().pictures->flush();
    }
};

// The mean difference of two pictures over a rectangle of design units (Y up).
double region_difference(const eng::Image& a, const eng::Image& b, eng::Rect r) {
    double sum = 0;
    int n = 0;
    for (int y = int(r.minY()); y < int(r.maxY()); ++y)
        for (int x = int(r.minX()); x < int(r.maxX()); ++x) {
            int row = a.height - 1 - y;
            const uint8_t* p = a.pixel(x, row);
            const uint8_t* q = b.pixel(x, row);
            for (int c = 0; c < 3; ++c) sum += std::abs(int(p[c]) - int(q[c]));
            n += 3;
        }
    return n ? sum / n : 0;
}

// Decodes a saved picture with the game's own renderer device.
eng::Image load_png(const std::string& path) {
    eng::Image img;
    auto bytes = eng::readWholeFile(path);
    if (bytes) eng::context().textures->device()->decode(*bytes, img);
    return img;
}

// Whether one pixel of two pictures differs visibly.
bool differs(const eng::Image& a, const eng::Image& b, int x, int row) {
    const uint8_t* p = a.pixel(x, row);
    const uint8_t* q = b.pixel(x, row);
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(p[c]) - int(q[c])) > 24) return true;
    return false;
}

// How many pixels of two pictures differ visibly, over a rectangle of design units (Y up).
int changed_pixels(const eng::Image& a, const eng::Image& b, eng::Rect r = {0, 0, 768, 1024}) {
    int n = 0;
    for (int y = std::max(0, int(r.minY())); y < std::min(a.height, int(r.maxY())); ++y)
        for (int x = std::max(0, int(r.minX())); x < std::min(a.width, int(r.maxX())); ++x)
            n += differs(a, b, x, a.height - 1 - y);
    return n;
}

eng::Rect box_on_screen(eng::Node* n) {
    eng::Rect b = n->boundingBox();
    eng::Vec2 o = n->parent()->toWorldSpace(b.origin);
    return {o.x, o.y, b.size.width, b.size.height};
}

// `t` drawn over the whole design space, as the renderer shows it.
eng::Image full_size(eng::Texture* t) {
    eng::Quad q = eng::Quad();
    q.texture = t;
    q.corners[0] = {0, 0};
    q.corners[1] = {768, 0};
    q.corners[2] = {768, 1024};
    q.corners[3] = {0, 1024};
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {1, 0};
    q.uv[3] = {0, 0};
    q.color = {1, 1, 1, 1};
    q.blend = eng::BlendMode::Premultiplied;
    eng::DrawList list;
    list.add(q);
    eng::Image out;
    EXPECT_TRUE(eng::context().textures->device()->renderToImage(list, {768, 1024}, 768, 1024, out));
    return out;
}

// How far a picture is from what the renderer shows of it: the largest difference of any
// channel over its opaque pixels, and over the others (256 when the sizes differ). SDL's
// software renderer leaves a few pixels of alpha 253 or 254 where it blends, and, lacking the
// premultiplied blend, shows those a shade darker than the picture holds.
struct Difference {
    int opaque = 0, translucent = 0;
};
Difference difference(const eng::Image& picture, const eng::Image& shown) {
    if (picture.width != shown.width || picture.height != shown.height || picture.rgba.size() != shown.rgba.size())
        return {256, 256};
    Difference d;
    for (size_t i = 0; i < picture.rgba.size(); ++i) {
        int& worst = picture.rgba[i | 3] == 255 ? d.opaque : d.translucent;
        worst = std::max(worst, std::abs(int(picture.rgba[i]) - int(shown.rgba[i])));
    }
    return d;
}

TEST_F(PhotoTest, TheOutfitFollowsTheHandedValues) {
    EXPECT_EQ(file_of(screen->shoe_layer), "Shoe 10_use.png");
    EXPECT_EQ(file_of(screen->dress_layer), "Dress 4_Use.png");
    EXPECT_EQ(file_of(screen->necklace_layer), "Neckless-10_Use.png");
    EXPECT_EQ(file_of(screen->hair_layer), "Hair-10_Use.png");
    EXPECT_EQ(file_of(screen->earring_layer), "Earing-10_Use.png");
    EXPECT_EQ(file_of(screen->bracelet_layer), "Braclate 10_Use.png");
    EXPECT_FLOAT_EQ(screen->dress_layer->position().x, 401.970062f);

    // Other values reach the patterns; the shoes' own test value picks shoes 10.
    pass_shoes_count = 11;
    pass_dress_count = 3;
    pass_hair_count = 7;
    open_photo_view();
    EXPECT_EQ(file_of(screen->shoe_layer), "Shoe 10_use.png");
    EXPECT_EQ(file_of(screen->dress_layer), "Dress 3_Use.png");
    EXPECT_EQ(file_of(screen->hair_layer), "Hair-7_Use.png");
    reset_game_globals();
}

TEST_F(PhotoTest, BackgroundsCycleOneToFiveWithABurstEach) {
    const char* expected[6] = {"Background-1.png", "Background-2.png", "Background-3.png",
                               "Background-4.png", "Background-5.png", "Background-1.png"};
    EXPECT_EQ(file_of(screen->background), "Dress_I Pad Size.png");
    for (const char* file : expected) {
        eng::ParticleEmitter* previous = screen->star_particle.get();
        game.tap_on(screen->background_button);
        EXPECT_EQ(file_of(screen->background), file);
        ASSERT_TRUE(screen->star_particle);
        EXPECT_NE(screen->star_particle.get(), previous);
        EXPECT_EQ(screen->star_particle->zOrder(), 5);
        EXPECT_FLOAT_EQ(screen->background_button->scaleX(), 0.9f);
        EXPECT_FALSE(game.input_enabled());
        game.wait(0.8f);
        EXPECT_TRUE(game.input_enabled());
    }
    EXPECT_EQ(game.audio().effectCount("texture_change.mp3"), 6);
}

TEST_F(PhotoTest, ASecondBackgroundTapWithinTheLockIsIgnored) {
    game.tap_on(screen->background_button);
    game.wait(0.4f);
    game.tap_on(screen->background_button);
    game.back();
    EXPECT_EQ(screen->background_index, 1);
    EXPECT_NE(game.screen<photo_view_playarea>(), nullptr);
}

TEST_F(PhotoTest, CameraFoldsTheOpenPanelFirst) {
    class Setting_Playarea* panel = Setting_Playarea1;
    ASSERT_NE(panel, nullptr);
    game.tap_on(panel->toggle_button);
    game.wait(1.5f);
    ASSERT_TRUE(panel->panel_open);
    game.audio().clear();
    game.tap_on(screen->camera_button);
    EXPECT_FALSE(panel->panel_open);
    std::vector<std::string> effects = game.audio().effects();
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[0], "tap_sound.mp3");
    EXPECT_EQ(effects[1], "camera_Click.wav");
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 1);
}

TEST_F(PhotoTest, CameraWithThePanelFoldedInOpensThePopup) {
    game.tap_on(screen->camera_button);
    EXPECT_EQ(game.audio().effects(), std::vector<std::string>{"camera_Click.wav"});
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 1);
    ASSERT_NE(screen->photo_sprite, nullptr) << "the popup opens on the next tick";
    ASSERT_NE(screen->phone_frame, nullptr);
    EXPECT_EQ(screen->photo_sprite->parent(), screen->popup_layer);
    EXPECT_FLOAT_EQ(screen->photo_sprite->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(screen->photo_sprite->scaleY(), 0.68f);
    EXPECT_FLOAT_EQ(screen->phone_frame->scaleX(), 0.55f);
}

TEST_F(PhotoTest, ThePopupGrowsOutOfTheMiddleInPointSixSeconds) {
    game.tap_on(screen->camera_button);
    // Follow the growth frame by frame: up to 1.1, down to 0.9, and settled on 1.0.
    float peak = 0, dip = 2;
    int settled_at = -1;
    for (int f = 0; f < 45; ++f) {
        float s = screen->popup_layer->scaleX();
        peak = std::max(peak, s);
        if (peak > 1.05f) dip = std::min(dip, s);
        if (settled_at < 0 && s == 1.0f && dip < 1.0f) settled_at = f;
        game.frames(1);
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_NEAR(dip, 0.9f, 0.01f);
    EXPECT_NEAR(settled_at, 34, 3) << "0.6 s after the popup opened, counting the tap's frames";
    // It grows about the screen's centre: the centre stays put.
    eng::Vec2 centre = screen->popup_layer->toWorldSpace({384, 512});
    EXPECT_NEAR(centre.x, 384, 0.01);
    EXPECT_NEAR(centre.y, 512, 0.01);
    ASSERT_NE(screen->backdrop_button, nullptr);
    EXPECT_EQ(screen->backdrop_button->opacity(), 150);
}

TEST_F(PhotoTest, PopupButtonsAskTheHostAndTheBackdropCatchesTheRest) {
    game.tap_on(screen->camera_button);
    game.wait(0.7f);
    game.host().clear();
    game.audio().clear();
    auto tap_design = [&](float x, float y) { game.tap(x, y); };
    tap_design(260, 280);
    EXPECT_EQ(game.host().count("shareFb"), 1);
    tap_design(510, 280);
    EXPECT_EQ(game.host().count("shareTwitter"), 1);
    tap_design(390, 280);
    EXPECT_EQ(game.host().count("displayVideoAds"), 1);
    EXPECT_TRUE(game.input_enabled()) << "the popup's video button takes no lock";
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 3);

    // A tap on the camera beneath the backdrop reaches nothing.
    game.host().clear();
    game.audio().clear();
    game.tap(85, 750);
    EXPECT_EQ(game.host().calls.size(), 0u);
    EXPECT_TRUE(game.audio().effects().empty());
}

TEST_F(PhotoTest, CloseRemovesThePictureAtOnceAndShrinks) {
    game.tap_on(screen->camera_button);
    game.wait(0.7f);
    game.tap(610, 950);
    EXPECT_EQ(screen->photo_sprite, nullptr);
    EXPECT_EQ(screen->phone_frame, nullptr);
    EXPECT_EQ(screen->backdrop_button->opacity(), 0);
    game.wait(0.2f);
    EXPECT_NEAR(screen->popup_layer->scaleX(), 1.1f, 0.02f);
    game.wait(0.45f);
    EXPECT_EQ(screen->popup_layer->scaleX(), 0.0f);

    // Closed, the popup catches nothing and the camera works again.
    game.host().clear();
    game.tap_on(screen->camera_button);
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 1);
    EXPECT_NE(screen->photo_sprite, nullptr);
    EXPECT_EQ(screen->backdrop_button->opacity(), 150);
    // The buttons are reused, not stacked, and still draw above the picture.
    int backdrops = 0;
    for (eng::Node* n : screen->popup_layer->children())
        for (eng::Node* item : n->children())
            if (auto* b = dynamic_cast<eng::ImageButton*>(item); b && b->file() == "black_bg.png") ++backdrops;
    EXPECT_EQ(backdrops, 1);
    const auto& kids = screen->popup_layer->children();
    auto frame_at = std::find(kids.begin(), kids.end(), screen->phone_frame);
    auto share_at = std::find(kids.begin(), kids.end(), screen->popup_menus[3]);
    EXPECT_LT(frame_at, share_at);
}

TEST_F(PhotoTest, TheMenuButtonLeavesAtOnce) {
    game.tap_on(screen->camera_button);
    game.wait(0.7f);
    game.audio().clear();
    game.tap_on(screen->popup_menus[2]->children().front());
    game.frames(1);
    EXPECT_NE(game.screen<level_screen>(), nullptr);
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
}

TEST_F(PhotoTest, TheSavedPictureHoldsTheSceneWithoutItsControls) {
    game.wait(1.0f);
    eng::Image with_controls = game.platform.screenshot();
    screen->camera_button->setVisible(false);
    screen->background_button->setVisible(false);
    Setting_Playarea1->setVisible(false);
    eng::Image without_controls = game.platform.screenshot();
    screen->camera_button->setVisible(true);
    screen->background_button->setVisible(true);
    Setting_Playarea1->setVisible(true);

    take_photo();
    eng::Image saved = load_png(saved_path());
    ASSERT_EQ(saved.width, 768);
    ASSERT_EQ(saved.height, 1024);

    eng::Rect camera = box_on_screen(screen->camera_button);
    eng::Rect panel = box_on_screen(Setting_Playarea1->toggle_button);
    eng::Rect face{340, 860, 110, 100};
    EXPECT_LT(region_difference(saved, without_controls, camera), 3.0) << "no camera button";
    EXPECT_GT(region_difference(saved, with_controls, camera), 10.0);
    eng::Rect changer = box_on_screen(screen->background_button);
    EXPECT_LT(region_difference(saved, without_controls, changer), 3.0) << "no background button";
    EXPECT_GT(region_difference(saved, with_controls, changer), 10.0);
    EXPECT_LT(region_difference(saved, without_controls, panel), 3.0) << "no settings panel";
    EXPECT_LT(region_difference(saved, without_controls, face), 3.0) << "the character is in it";
    // The video-ad button is in the picture: it differs from the bare background there.
    eng::Rect video = box_on_screen(screen->video_button);
    screen->video_button->setVisible(false);
    eng::Image no_video = game.platform.screenshot();
    screen->video_button->setVisible(true);
    EXPECT_GT(region_difference(saved, no_video, video), 10.0);
    // The picture is opaque where the background is.
    EXPECT_EQ(saved.pixel(384, 1000)[3], 255);
}

// Over the open popup only the screen's video button and its settings panel show; the girl,
// bracelets included, stays under the dimmed backdrop and the phone. The bracelets are still
// in the picture.
TEST_F(PhotoTest, NothingOfTheGirlFloatsOverTheOpenPopup) {
    struct Row {
        const char* what;
        eng::Node* node;
        bool above_the_popup;
    };
    const Row rows[] = {
        {"the bracelets", screen->bracelet_layer, false},
        {"the earrings", screen->earring_layer, false},
        {"the hair", screen->hair_layer, false},
        {"the video button", screen->video_menu, true},
        {"the settings panel", Setting_Playarea1, true},
    };
    auto at = [&](eng::Node* n) {  // the place in the drawing order
        const auto& order = screen->children();
        return std::find(order.begin(), order.end(), n) - order.begin();
    };
    game.tap_on(screen->background_button);
    ASSERT_TRUE(screen->star_particle);
    for (const Row& r : rows) {
        ASSERT_NE(r.node, nullptr) << r.what;
        EXPECT_GT(at(r.node), at(screen->star_particle.get())) << r.what << " draw above the star burst";
    }
    game.wait(1.0f);
    rows[0].node->setVisible(false);
    eng::Image no_bracelets = game.platform.screenshot();
    rows[0].node->setVisible(true);
    EXPECT_GT(changed_pixels(game.platform.screenshot(), no_bracelets), 100) << "she wears bracelets";

    take_photo();
    game.wait(0.7f);  // the popup has grown
    for (const Row& r : rows)
        EXPECT_EQ(at(r.node) > at(screen->popup_layer), r.above_the_popup) << r.what << " over the popup";
    // The bangles lie where the phone is: hiding them changes nothing on screen.
    eng::Image with_popup = game.platform.screenshot();
    rows[0].node->setVisible(false);
    EXPECT_EQ(changed_pixels(with_popup, game.platform.screenshot()), 0) << "a bracelet shows over the phone";
    rows[0].node->setVisible(true);
    eng::Image saved = load_png(saved_path());
    ASSERT_EQ(saved.width, 768);
    EXPECT_GT(changed_pixels(saved, no_bracelets, box_on_screen(rows[0].node)), 100)
        << "the bracelets are in the picture";
}

// The point of `node` that a child sees nearest to the box of `neighbour`, in design units: of
// the pixels that change when `node` is hidden (with their four neighbours, so no blended edge),
// leaving out the blended band 1.5 units wide inside the neighbour's box edge.
eng::Vec2 seen_point_nearest(GameDriver& game, eng::Node* node, eng::Node* neighbour) {
    eng::Image shown = game.platform.screenshot();
    node->setVisible(false);
    eng::Image hidden = game.platform.screenshot();
    node->setVisible(true);
    eng::Rect n = box_on_screen(neighbour);
    eng::Vec2 best{-1, -1};
    float best_d = 1e9f;
    for (int row = 1; row + 1 < shown.height; ++row)
        for (int x = 1; x + 1 < shown.width; ++x) {
            if (!differs(shown, hidden, x, row) || !differs(shown, hidden, x - 1, row) ||
                !differs(shown, hidden, x + 1, row) || !differs(shown, hidden, x, row - 1) ||
                !differs(shown, hidden, x, row + 1))
                continue;
            eng::Vec2 p{x + 0.5f, shown.height - row - 0.5f};
            float dx = std::max({n.minX() - p.x, 0.0f, p.x - n.maxX()});
            float dy = std::max({n.minY() - p.y, 0.0f, p.y - n.maxY()});
            float inside = std::min({p.x - n.minX(), n.maxX() - p.x, p.y - n.minY(), n.maxY() - p.y});
            if (inside > 0 && inside < 1.5f) continue;
            float d = std::hypot(dx, dy);
            if (d < best_d) {
                best_d = d;
                best = p;
            }
        }
    return best;
}

// The settings panel lies above the popup. Where a popup button shows beside one of the panel's
// buttons, a tap on it is the popup button's, whether the panel is folded in or out.
TEST_F(PhotoTest, PopupButtonsTakeTheTapWhereTheyShowBesideThePanel) {
    struct Case {
        const char* what;
        int popup_button;  // 2 the menu button, 6 the close button
        bool panel_out;
        eng::ImageButton* Setting_Playarea::*neighbour;
    };
    const Case cases[] = {
        {"the menu button beside the toggle", 2, false, &Setting_Playarea::toggle_button},
        {"the menu button beside the turned toggle", 2, true, &Setting_Playarea::toggle_button},
        {"the menu button beside the panel's menu button", 2, true, &Setting_Playarea::second_button},
        {"the close button beside the more-games button", 6, true, &Setting_Playarea::more_button},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_photo_view();
        take_photo();
        game.wait(0.7f);  // the popup has grown
        if (c.panel_out) {
            game.tap_on(Setting_Playarea1->toggle_button);
            game.wait(1.5f);
            ASSERT_TRUE(Setting_Playarea1->panel_open);
        }
        eng::Node* button = screen->popup_menus[c.popup_button]->children().front();
        eng::Vec2 p = seen_point_nearest(game, button, Setting_Playarea1->*c.neighbour);
        ASSERT_GE(p.x, 0);
        game.audio().clear();
        game.tap(p.x, p.y);
        game.frames(1);
        EXPECT_EQ(game.audio().effectCount("tap_sound.mp3"), 0) << "the panel took the tap at " << p.x << ", " << p.y;
        EXPECT_EQ(game.host().count("moreGames"), 0);
        if (c.popup_button == 2) {
            EXPECT_NE(game.screen<level_screen>(), nullptr) << "the menu button left";
        } else {
            EXPECT_EQ(screen->photo_sprite, nullptr) << "the popup closed";
        }
    }
}

TEST_F(PhotoTest, ASecondPhotoOverwritesTheFirst) {
    take_photo();
    auto first = eng::readWholeFile(saved_path());
    ASSERT_TRUE(first);
    game.wait(0.7f);  // the popup has grown
    game.tap(610, 950);
    game.wait(0.7f);
    game.tap_on(screen->background_button);
    game.wait(0.9f);
    take_photo();
    auto second = eng::readWholeFile(saved_path());
    ASSERT_TRUE(second);
    EXPECT_TRUE(*first != *second) << "the second picture replaced the first";
    EXPECT_FALSE(fs::exists(saved_path() + ".tmp"));
}

// A quick second tap on the camera reaches it while the popup is still growing: the second
// picture is the photo view again, with nothing of the growing popup in it.
TEST_F(PhotoTest, ASecondCameraTapWhileThePopupGrowsPhotographsNoPopup) {
    take_photo();
    eng::Image first = load_png(saved_path());
    ASSERT_EQ(first.width, 768);
    game.frames(2);
    ASSERT_GT(screen->popup_layer->scaleX(), 0.1f) << "the popup is on its way";
    game.tap_on(screen->camera_button);
    ASSERT_EQ(game.host().count("AppLovin_FullAd"), 2) << "the camera took the second tap";
    frames_until_saved();
    eng::Image second = load_png(saved_path());
    ASSERT_EQ(second.width, 768);
    // Where the phone and the dimmed backdrop would show, the two pictures are the same.
    EXPECT_LT(region_difference(second, first, {150, 60, 470, 900}), 1.0);
    EXPECT_LT(changed_pixels(second, first, {150, 60, 470, 900}), 50);
}

TEST_F(PhotoTest, AFailedSaveKeepsThePreviousPictureAndTheGameGoesOn) {
    take_photo();
    auto first = eng::readWholeFile(saved_path());
    ASSERT_TRUE(first);
    game.wait(0.7f);  // the popup has grown
    game.tap(610, 950);
    game.wait(0.7f);
    // Something in the way of the temporary file makes the next write fail, even for root.
    fs::create_directory(saved_path() + ".tmp");
    game.tap_on(screen->background_button);
    game.wait(0.9f);
    game.log().clear();
    take_photo();
    auto after = eng::readWholeFile(saved_path());
    ASSERT_TRUE(after);
    EXPECT_TRUE(*first == *after) << "the previous picture is whole";
    EXPECT_NE(screen->photo_sprite, nullptr) << "the popup opens all the same";
    // The line says why, in the system's words.
    EXPECT_EQ(game.log_count("Could not save picture \"" + saved_path() + "\": cannot create the file (" +
                             std::strerror(EISDIR) + ")"), 1);
    fs::remove(saved_path() + ".tmp");
}

}  // namespace

namespace {

// The popup shows the camera's picture straight from its target, and the file saved over the
// frames after the capture is that picture, pixel for pixel.
TEST_F(PhotoTest, TheSavedFileIsThePictureThePopupShows) {
    game.tap_on(screen->camera_button);
    ASSERT_NE(screen->photo_sprite, nullptr);
    eng::Texture* shown = screen->photo_sprite->texture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, screen->camera_target->texture());
    EXPECT_TRUE(shown->premultiplied()) << "the target itself, not a copy read back";
    EXPECT_GT(game.context().pictures->pending(), 0);
    EXPECT_FALSE(fs::exists(saved_path())) << "the picture is read back after the capture's frame";
    frames_until_saved();
    eng::Image saved = load_png(saved_path());
    ASSERT_EQ(saved.width, 768);
    Difference d = difference(saved, full_size(shown));
    EXPECT_EQ(d.opaque, 0);
    EXPECT_LE(d.translucent, 3);
}

// The back key while the picture is still being read back: the next screen comes, and the
// photo is saved all the same, whole.
TEST_F(PhotoTest, LeavingWhileThePictureIsReadBackStillSavesItWhole) {
    game.tap_on(screen->camera_button);
    ASSERT_NE(screen->photo_sprite, nullptr);
    eng::RefPtr<eng::Texture> shown(screen->photo_sprite->texture());
    game.back();
    for (int f = 0; f < 120 && !game.screen<level_screen>(); ++f) game.frames(1);
    ASSERT_NE(game.screen<level_screen>(), nullptr);
    EXPECT_GT(game.context().pictures->pending(), 0) << "the photo view went before its picture was in";
    frames_until_saved();
    eng::Image saved = load_png(saved_path());
    ASSERT_EQ(saved.width, 768);
    Difference d = difference(saved, full_size(shown.get()));
    EXPECT_EQ(d.opaque, 0);
    EXPECT_LE(d.translucent, 3);
    EXPECT_FALSE(fs::exists(saved_path() + ".tmp"));
}

}  // namespace
