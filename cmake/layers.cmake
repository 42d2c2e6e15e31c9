# Layers the build enforces. Each rule names the folders whose files belong to a target and
# the folders (or single headers) of other layers they may include; an include of anything
# else fails the build of that target before any of its files compile, naming the file, the
# line and what the layer may include.
#
#   mf_layer(<target> FOLDERS <dir>...
#            [MAY_INCLUDE <path prefix>...]           # "engine/core/", "engine/backends/sdl/x.h"
#            [NO_SYSTEM <pattern>...]                 # <...> headers refused in every file
#            [NO_SYSTEM_IN_HEADERS <pattern>...])     # <...> headers refused in .h files only
#
# Paths are from the source root, as the includes write them ("engine/render/texture.h"); a
# file may always include the files of its own rule's folders. A pattern matches the start of
# an angle-bracket include: "SDL" refuses <SDL.h>, <SDL_mixer.h> and <SDL2/SDL.h>.
#
# A target may have several rules, one per group of folders: that is how one folder of a
# target is kept from another (a screen folder from another screen's, say), e.g.
#   mf_layer(game FOLDERS game/dressup MAY_INCLUDE ${MF_GAME_MAY_INCLUDE} game/screen/ ...)
function(mf_layer target)
  set(check "${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake")
  cmake_parse_arguments(L "" "" "FOLDERS;MAY_INCLUDE;NO_SYSTEM;NO_SYSTEM_IN_HEADERS" ${ARGN})
  if(NOT L_FOLDERS)
    message(FATAL_ERROR "mf_layer(${target}): no FOLDERS")
  endif()
  set(files "")
  set(own "")
  foreach(dir ${L_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.h" "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND files ${found})
    list(APPEND own "${dir}/")
  endforeach()
  string(MAKE_C_IDENTIFIER "${target}_${L_FOLDERS}" rule_name)
  set(rule "${CMAKE_BINARY_DIR}/layers/${rule_name}.cmake")
  set(stamp "${CMAKE_BINARY_DIR}/layers/${rule_name}.ok")
  file(WRITE "${rule}.in"
    "set(LAYER \"${target}\")\n"
    "set(ROOT \"${CMAKE_SOURCE_DIR}\")\n"
    "set(FILES \"${files}\")\n"
    "set(MAY \"${own};${L_MAY_INCLUDE}\")\n"
    "set(NO_SYSTEM \"${L_NO_SYSTEM}\")\n"
    "set(NO_SYSTEM_IN_HEADERS \"${L_NO_SYSTEM_IN_HEADERS}\")\n")
  configure_file("${rule}.in" "${rule}" COPYONLY)
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" -DRULE=${rule} -DSTAMP=${stamp} -P "${check}"
    DEPENDS ${files} "${rule}" "${check}"
    COMMENT "Checking the includes of ${target} (${L_FOLDERS})"
    VERBATIM)
  target_sources(${target} PRIVATE "${stamp}")
  set_property(GLOBAL APPEND PROPERTY MF_LAYER_RULES_${target} "${rule}")
endfunction()
