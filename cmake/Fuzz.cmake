# The fuzz build (VELMORA_FUZZ, `cmake --preset fuzz`): clang's libFuzzer over
# the readers of outside input (fuzz/), with only the libraries they need,
# every one instrumented for the fuzzer's coverage and built with
# AddressSanitizer and UndefinedBehaviorSanitizer.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "the fuzz build needs clang (Debian's clang and libclang-rt-dev: scripts/test asan "
                      "installs them), not ${CMAKE_CXX_COMPILER_ID}")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer -O1)
add_link_options(-fsanitize=address,undefined)
# The system's libraries (SDL2_image's decoders) are not instrumented; what
# they keep for the process is not a leak of a run.
set(VELMORA_FUZZ_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" "SDL_VIDEODRIVER=dummy" "SDL_AUDIODRIVER=dummy")

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
find_package(pugixml REQUIRED)
find_package(Threads REQUIRED)
set(VELMORA_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets")

enable_testing()
add_subdirectory(engine)
add_subdirectory(engine/backends/settings)
add_subdirectory(host/gate)
add_subdirectory(fuzz)
