# The browser build (scripts/web, preset "web"): the game, the engine with
# its SDL backend, the parental gate and host/web, compiled by emscripten.
# No tests, benchmarks, JVM or headless driver here: those stay native.
#
# SDL2 and the libraries beside it come from VELMORA_WEB_DEPS, the prefix
# scripts/web builds from Debian's source packages. They are given the
# names the native build finds them under, so every folder's build file
# serves both builds unchanged.

set(VELMORA_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Prefix of SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType and pugixml built for the browser")
if(NOT EXISTS "${VELMORA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no SDL2 for the browser in ${VELMORA_WEB_DEPS}: scripts/web builds it")
endif()
# The toolchain searches emscripten's own sysroot only; the prefix joins it.
list(APPEND CMAKE_FIND_ROOT_PATH "${VELMORA_WEB_DEPS}")

function(velmora_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  list(TRANSFORM ARGN PREPEND "${VELMORA_WEB_DEPS}/lib/")
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${VELMORA_WEB_DEPS}/include/SDL2;${VELMORA_WEB_DEPS}/include"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
velmora_web_library(PkgConfig::SDL2 libSDL2.a)
velmora_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a libSDL2.a)
velmora_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a libSDL2.a)
velmora_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a libSDL2.a)
velmora_web_library(pugixml::pugixml libpugixml.a)
find_package(Threads REQUIRED)

# emscripten's JavaScript tools need Debian's node modules (acorn), which a
# Node.js from elsewhere than Debian does not look for; so every link says
# where they are, however the build is started.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The assets are under this folder of the page's file system.
set(VELMORA_ASSET_DIR "/assets")

# What makes `target` a page: the shell it is written into and the runtime
# it starts with. The game's page and the bare page of bench/web (the anchor
# of the game's first frame) are linked alike through this.
function(velmora_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX .html)
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/host/web/shell.html"
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=HEAPF64
    # What SDL2's JavaScript reaches for (its sound starts on the first tap);
    # in a file, as no shell passes a '$' on unharmed.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/host/web/library_functions.json)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/host/web/shell.html)
endfunction()

add_subdirectory(engine)
add_subdirectory(engine/backends/settings)
add_subdirectory(engine/backends/sdl)
add_subdirectory(engine/jni)
add_subdirectory(host/ads)
add_subdirectory(host/gate)

include(${CMAKE_SOURCE_DIR}/cmake/Rooms.cmake)

add_subdirectory(host/launch)
add_subdirectory(host/web)
add_subdirectory(bench/web)
