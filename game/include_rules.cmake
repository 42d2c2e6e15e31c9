# Which game folder may include which, checked at every build (cmake -P, GAME_DIR set):
#   app/                            anything: it is the one place that knows every screen
#   screen/ character/ bridge/      the shared pieces: each other and app/globals.h
#   every other folder (a screen)   its own folder, the shared pieces and app/globals.h
# So no screen includes another screen's header: screens go to each other by ScreenId.
cmake_minimum_required(VERSION 3.20)
set(shared screen character bridge)
file(GLOB_RECURSE sources RELATIVE "${GAME_DIR}" "${GAME_DIR}/*.h" "${GAME_DIR}/*.cpp")
set(broken "")
foreach(src ${sources})
  string(REGEX MATCH "^[^/]+" folder "${src}")
  if(folder STREQUAL "app" OR NOT src MATCHES "/")
    continue()
  endif()
  file(STRINGS "${GAME_DIR}/${src}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/")
  foreach(line ${includes})
    string(REGEX REPLACE ".*\"game/([^\"]+)\".*" "\\1" target "${line}")
    string(REGEX MATCH "^[^/]+" to "${target}")
    if(to STREQUAL folder OR to IN_LIST shared OR target STREQUAL "app/globals.h")
      continue()
    endif()
    list(APPEND broken "game/${src} includes game/${target}")
  endforeach()
endforeach()
if(broken)
  list(JOIN broken "\n  " lines)
  message(FATAL_ERROR "Game includes against the folder rules (game/include_rules.cmake):\n  ${lines}")
endif()
