// The desktop host's exit dialog over the running game, headless: what it shows in each
// language, and what its buttons and keys choose.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "apps/exit_dialog.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "tests/harness/game_driver.h"

namespace fs = std::filesystem;

namespace {

eng::headless::Options in_language(const std::string& lang) {
    eng::headless::Options o = GameDriver::test_options();
    o.language = lang;
    return o;
}

// The main menu's frame, with the dialog over it when it shows, as the window draws it.
eng::Image frame_with(GameDriver& game, ExitDialog& dialog) {
    eng::DrawList list;
    game.context().stage->drawRunning(list);
    dialog.draw(list);
    eng::Image out;
    EXPECT_TRUE(game.platform.renderer().renderToImage(list, {768, 1024}, 768, 1024, out));
    return out;
}

// The mean colour of a box in design units (Y up).
struct Mean {
    double r = 0, g = 0, b = 0;
};
Mean mean_of(const eng::Image& img, const eng::Rect& box) {
    Mean m;
    int n = 0;
    for (int y = int(box.minY()); y < int(box.maxY()); y += 2)
        for (int x = int(box.minX()); x < int(box.maxX()); x += 2) {
            const uint8_t* p = img.pixel(x, 1023 - y);
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
            ++n;
        }
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}

bool same_in(const eng::Image& a, const eng::Image& b, const eng::Rect& box) {
    for (int y = int(box.minY()); y < int(box.maxY()); ++y)
        for (int x = int(box.minX()); x < int(box.maxX()); ++x)
            for (int c = 0; c < 4; ++c)
                if (a.pixel(x, 1023 - y)[c] != b.pixel(x, 1023 - y)[c]) return false;
    return true;
}

const eng::Rect kQuestion(154, 704, 460, 110);
const eng::Rect kCorner(0, 0, 40, 40);  // the dim, outside the panel

std::string save(const eng::Image& img, const std::string& name) {
    fs::path dir = fs::path(MF_BINARY_DIR) / "exit_dialog";
    fs::create_directories(dir);
    std::string path = (dir / (name + ".png")).string(), why;
    EXPECT_TRUE(eng::savePng(img, path, why)) << why;
    return path;
}

}  // namespace

// The pictures of README's sheet come from here (build/exit_dialog/): the dialog as the
// window draws it over the main menu, in English, Arabic and Japanese.
TEST(ExitDialog, ShowsItsPanelAndTwoPictureButtonsInTheDeviceLanguageOverADimmedGame) {
    eng::Image english;
    for (const char* lang : {"en", "ar", "ja", "pt"}) {
        SCOPED_TRACE(lang);
        GameDriver game(in_language(lang));
        game.wait(1.5f);
        ExitDialog dialog(nullptr);
        eng::Image menu = frame_with(game, dialog);
        game.log().clear();
        dialog.show();
        ASSERT_TRUE(dialog.showing());
        EXPECT_FALSE(game.log().contains("not found")) << "a picture of the dialog is missing";
        EXPECT_EQ(game.log_count(std::string("host: exit dialog shown (") + lang + ")"), 1);
        eng::Image shown = frame_with(game, dialog);
        save(shown, std::string("exit_dialog_") + lang);

        // The game beneath is dimmed towards the night's blue, not hidden.
        Mean before = mean_of(menu, kCorner), after = mean_of(shown, kCorner);
        EXPECT_LT(after.r + after.g + after.b, 0.75 * (before.r + before.g + before.b));
        EXPECT_GT(after.r + after.g + after.b, 0.3 * (before.r + before.g + before.b));
        // "Stay" is the mint button, "leave" the lilac one.
        Mean stay = mean_of(shown, ExitDialog::stayBox()), leave = mean_of(shown, ExitDialog::leaveBox());
        EXPECT_GT(stay.g, stay.r + 20) << "stay " << stay.r << "," << stay.g << "," << stay.b;
        EXPECT_GT(leave.b, leave.g + 10) << "leave " << leave.r << "," << leave.g << "," << leave.b;
        if (english.empty()) {
            english = shown;
        } else {
            EXPECT_FALSE(same_in(shown, english, kQuestion)) << "the question is not in " << lang;
            EXPECT_FALSE(same_in(shown, english, ExitDialog::stayBox())) << "the stay button's word is not in " << lang;
        }
    }
}

TEST(ExitDialog, EveryLanguageHasItsPicturesAndAnyOtherShowsEnglish) {
    for (const char* lang : {"ar", "zh", "en", "fr", "de", "it", "pt", "ja", "ko", "ru", "es"}) {
        EXPECT_EQ(ExitDialog::pictureLanguage(lang), lang);
        GameDriver game(in_language(lang));
        ExitDialog dialog(nullptr);
        dialog.show();
        EXPECT_FALSE(game.log().contains("not found")) << lang;
    }
    for (const char* other : {"nl", "sv", "", "x"}) EXPECT_EQ(ExitDialog::pictureLanguage(other), "en") << other;
}

// What a child's finger and the keys choose. The back key and Enter stay; only a whole tap on
// "leave" leaves.
TEST(ExitDialog, OnlyATapOnLeaveLeavesAndTheKeysStay) {
    const eng::Vec2 stay(384, 556), leave(384, 306), panel(384, 420), dim(40, 40), away(600, 900);
    struct Case {
        const char* what;
        std::function<void(ExitDialog&)> does;
        bool leaves, stays;
    } cases[] = {
        {"a tap on stay", [&](ExitDialog& d) { d.press(stay); d.release(stay); }, false, true},
        {"Enter", [](ExitDialog& d) { d.enterKey(); }, false, true},
        {"the back key", [](ExitDialog& d) { d.backKey(); }, false, true},
        {"a tap on leave", [&](ExitDialog& d) { d.press(leave); d.move(leave + eng::Vec2(20, 10)); d.release(leave); }, true, false},
        {"down on leave, up away from it", [&](ExitDialog& d) { d.press(leave); d.move(away); d.release(away); }, false, false},
        {"down on stay, up on leave", [&](ExitDialog& d) { d.press(stay); d.move(leave); d.release(leave); }, false, false},
        {"down on leave, up on stay", [&](ExitDialog& d) { d.press(leave); d.move(stay); d.release(stay); }, false, false},
        {"a tap on the panel", [&](ExitDialog& d) { d.press(panel); d.release(panel); }, false, false},
        {"a tap on the dim", [&](ExitDialog& d) { d.press(dim); d.release(dim); }, false, false},
    };
    GameDriver game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int left = 0;
        ExitDialog dialog([&left] { ++left; });
        dialog.show();
        game.log().clear();
        c.does(dialog);
        EXPECT_EQ(left, c.leaves ? 1 : 0);
        EXPECT_EQ(dialog.showing(), !c.leaves && !c.stays);
        EXPECT_EQ(game.log_count("host: leaving the game"), c.leaves ? 1 : 0);
        EXPECT_EQ(game.log_count("host: staying in the game"), c.stays ? 1 : 0);
        // Once closed, nothing more comes of the finger.
        if (!dialog.showing()) {
            dialog.press(leave);
            dialog.release(leave);
            EXPECT_EQ(left, c.leaves ? 1 : 0);
        }
    }
}
