// The game in a real window under a virtual X server: the main menu appears, a real click on
// play shows the activity selection, Escape comes back, and on the main menu Escape opens the
// exit dialog inside the window: the game beneath takes no click, Enter stays, and the leave
// button ends the program cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/backends/sdl/render_device.h"
#include "engine/render/image.h"
#include "tests/harness/game_driver.h"

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int count_of(const std::string& text, const std::string& line) {
    int n = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) n += l == line;
    return n;
}

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The child's session: the window is 576 x 768, so design (x, y) is at (0.75 x, 768 - 0.75 y).
// Each step waits for what the game reports (its log, and its trace of frames: screen
// switches, the back key waking up), never for a guessed time; the waits only give up after
// minutes, when something is really wrong.
const char* const session = R"SH(#!/bin/sh
OUT="$1"; GAME="$2"; RES="$3"
# A virtual X server on a display number of its own choosing (safe beside other tests).
Xvfb -displayfd 3 -screen 0 800x900x24 -nolisten tcp 3>"$OUT/display" 2>"$OUT/xvfb.log" &
xpid=$!
i=0; while [ ! -s "$OUT/display" ] && [ $i -lt 1200 ]; do sleep 0.1; i=$((i+1)); done
DISPLAY=":$(head -1 "$OUT/display")"; export DISPLAY
# wait_for FILE LINE N: until FILE has N lines that are exactly LINE (or end with it, after
# the trace's frame number).
wait_for() {
  i=0
  while [ $i -lt 1200 ]; do
    n=$(grep -c -e "^$2\$" -e "^[0-9]* $2\$" "$OUT/$1" 2>/dev/null)
    [ "${n:-0}" -ge "$3" ] && return 0
    sleep 0.1; i=$((i+1))
  done
  echo "timeout: $2 in $1"; return 1
}
SDL_AUDIODRIVER=dummy "$GAME" --window 576x768 --data-dir "$OUT/data" --resources "$RES" --lang en \
  --probe-url http://127.0.0.1:9/ --log "$OUT/game.log" --trace "$OUT/trace.txt" > "$OUT/game.out" 2>&1 &
pid=$!
wait_for game.log "No internet connection" 1
# The main menu's back key wakes up after a second of the game's own time.
wait_for trace.txt "keys on" 1
import -window root "$OUT/menu.png"
WID=$(xdotool search --sync --name '^Moonfeast Makeover$' | head -1)
xdotool mousemove --window "$WID" 288 618 click 1
wait_for trace.txt "screen level_screen" 1
# A tap on nothing (design 384, 40) is logged a frame later: the new screen has been drawn.
xdotool mousemove --window "$WID" 288 738 click 1
wait_for game.log "x= 384.000000  y = 40.000000" 1
import -window root "$OUT/level.png"
xdotool key --window "$WID" Escape
wait_for trace.txt "screen HelloWorld" 2
# Keys on: the first menu's, the strip's, and now the second menu's.
wait_for trace.txt "keys on" 3
xdotool key --window "$WID" Escape
wait_for game.log "host: exit dialog shown (en)" 1
# Until it is drawn: the mint of "stay" beside its heart, design (230, 600).
i=0
while [ $i -lt 1200 ]; do
  import -window "$WID" "$OUT/dialog.png"
  [ "$(convert "$OUT/dialog.png" -format '%[fx:p{172,318}.g-p{172,318}.r>0.15]' info: 2>/dev/null)" = 1 ] && break
  sleep 0.1; i=$((i+1))
done
# The play button lies under the dialog's panel: the game beneath takes no click.
xdotool mousemove --window "$WID" 288 618 click 1
xdotool key --window "$WID" Return
wait_for game.log "host: staying in the game" 1
xdotool key --window "$WID" Escape
wait_for game.log "host: exit dialog shown (en)" 2
# The leave button, design (384, 306).
xdotool mousemove --window "$WID" 288 538 click 1
i=0; while kill -0 $pid 2>/dev/null && [ $i -lt 1200 ]; do sleep 0.1; i=$((i+1)); done
if kill -0 $pid 2>/dev/null; then echo "still running"; kill $pid; fi
wait $pid
echo "exit $?" > "$OUT/exit.txt"
kill $xpid; wait $xpid 2>/dev/null
)SH";

}  // namespace

TEST(MenusWindow, PlayEscapeAndLeaveInARealWindow) {
    fs::path game = fs::path(MF_BINARY_DIR) / "apps" / "moonfeast";
    if (!fs::exists(game)) GTEST_SKIP() << "the game binary is not built: " << game;
    for (const char* tool : {"Xvfb", "xdotool", "import", "convert"})
        if (!have(tool)) GTEST_SKIP() << tool << " is missing";

    fs::path out = fs::path(MF_BINARY_DIR) / "menus_window";
    fs::remove_all(out);
    fs::create_directories(out / "data");
    std::ofstream(out / "session.sh") << session;
    std::string cmd = "timeout 500 sh '" + (out / "session.sh").string() + "' '" +
                      out.string() + "' '" + game.string() + "' '" MF_RESOURCES_DIR "' > '" +
                      (out / "session.out").string() + "' 2>&1";
    std::system(cmd.c_str());

    std::string log = read_text(out / "game.log");
    EXPECT_EQ(read_text(out / "exit.txt"), "exit 0\n") << read_text(out / "session.out");
    EXPECT_EQ(count_of(log, "1_level"), 1) << log;
    EXPECT_EQ(count_of(log, "No internet connection"), 2);  // the menu was built twice
    EXPECT_EQ(count_of(log, "You pressed back button"), 3);  // the strip's, then the menu's twice
    EXPECT_EQ(count_of(log, "host: staying in the game"), 1);
    EXPECT_EQ(count_of(log, "host: leaving the game"), 1);
    std::string trace = read_text(out / "trace.txt");
    EXPECT_EQ(trace.find("screen level_screen"), trace.rfind("screen level_screen")) << "a click under the dialog reached the menu";
    EXPECT_EQ(log.find("Moonfeast.mp3"), std::string::npos) << "the music did not start";

    // The dialog was drawn inside the window, over the menu: "stay" mint, "leave" lilac.
    eng::Image dialog;
    auto decoder = eng::SdlRenderDevice::createSoftware(16, 16);
    ASSERT_TRUE(decoder && decoder->decode(read_text(out / "dialog.png"), dialog));
    ASSERT_EQ(dialog.width, 576);
    const uint8_t *stay = dialog.pixel(172, 318), *leave = dialog.pixel(187, 520);
    EXPECT_GT(stay[1], stay[0] + 40) << "stay: " << int(stay[0]) << "," << int(stay[1]) << "," << int(stay[2]);
    EXPECT_GT(leave[2], leave[1] + 15) << "leave: " << int(leave[0]) << "," << int(leave[1]) << "," << int(leave[2]);

    // The two screens were drawn, and differently.
    std::string menu = read_text(out / "menu.png"), level = read_text(out / "level.png");
    EXPECT_GT(menu.size(), 20000u);
    EXPECT_GT(level.size(), 20000u);
    EXPECT_NE(menu, level);
}
