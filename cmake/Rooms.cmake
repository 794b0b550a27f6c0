# The game's rooms, one library target each, each linking only the rooms it
# may use:
#
#   velmora_platform           platform/            -> the engine
#   velmora_app                app/ (but the hook)  -> platform
#   velmora_kit                scenes/framework/    -> app
#   velmora_level_<Class>      each level           -> the kit
#   velmora_menus              scenes/menus/        -> every level
#   velmora_game               app/EntryHook.cpp    -> the menus: the whole game
#
# A room's headers are reachable only through its own target: its include
# folder in the build (build/<config>/rooms/<target>/) holds links to its own
# files and nothing else, so an include that runs the wrong way (the kit
# naming a menu or a level, a level naming another) is a file not found.
# Each room is also linked alone, whole, with only what it may use
# (<target>_alone), so a call that runs the wrong way, however its header was
# reached, is an undefined reference. Both are part of every build.
#
# A level is the header scenes/levels/<Class>.h with every file of that
# folder whose name starts with <Class> (Level2_Juice.cpp is Level2's): a
# new level is its files, and no build file changes.

# velmora_room(TARGET FILES file... [LINKS target...])
# FILES are paths from the top of the checkout.
function(velmora_room target)
  cmake_parse_arguments(arg "" "" "FILES;LINKS" ${ARGN})
  set(root "${CMAKE_BINARY_DIR}/rooms/${target}")
  file(REMOVE_RECURSE "${root}")
  set(sources "")
  foreach(file ${arg_FILES})
    get_filename_component(dir "${root}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${file}" "${root}/${file}" SYMBOLIC)
    if(file MATCHES "\\.cpp$")
      list(APPEND sources "${CMAKE_SOURCE_DIR}/${file}")
    endif()
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "room ${target} has no sources")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${root}")
  target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE velmora_warnings)
  if(NOT EMSCRIPTEN)
    add_executable(${target}_alone "${CMAKE_SOURCE_DIR}/cmake/room_alone.cpp")
    target_link_libraries(${target}_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  endif()
endfunction()

# Files of `dir` (from the top) matching `patterns`, as paths from the top.
function(velmora_room_files out dir)
  set(files "")
  foreach(pattern ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/${dir}/${pattern}")
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

velmora_room_files(platform_files platform *.h *.cpp)
velmora_room(velmora_platform FILES ${platform_files} LINKS velmora_engine)

velmora_room_files(app_files app *.h *.cpp)
list(REMOVE_ITEM app_files app/EntryHook.h app/EntryHook.cpp)
velmora_room(velmora_app FILES ${app_files} LINKS velmora_platform)

velmora_room_files(kit_files scenes/framework *.h *.cpp)
velmora_room(velmora_kit FILES ${kit_files} LINKS velmora_app)

# The levels: class headers are those whose name no other header's name starts.
velmora_room_files(level_headers scenes/levels *.h)
set(level_classes "")
foreach(header ${level_headers})
  get_filename_component(name "${header}" NAME_WE)
  list(APPEND level_names ${name})
endforeach()
foreach(name ${level_names})
  set(is_class TRUE)
  foreach(other ${level_names})
    string(FIND "${name}" "${other}" at)
    if(NOT other STREQUAL name AND at EQUAL 0)
      set(is_class FALSE)
    endif()
  endforeach()
  if(is_class)
    list(APPEND level_classes ${name})
  endif()
endforeach()
velmora_room_files(level_files scenes/levels *.h *.cpp)
set(claimed "")
add_library(velmora_levels INTERFACE)
foreach(class ${level_classes})
  set(files "")
  foreach(file ${level_files})
    get_filename_component(name "${file}" NAME)
    string(FIND "${name}" "${class}" at)
    if(at EQUAL 0)
      list(APPEND files ${file})
    endif()
  endforeach()
  list(APPEND claimed ${files})
  velmora_room(velmora_level_${class} FILES ${files} LINKS velmora_kit)
  target_link_libraries(velmora_levels INTERFACE velmora_level_${class})
endforeach()
set(unclaimed ${level_files})
list(REMOVE_ITEM unclaimed ${claimed})
if(unclaimed)
  message(FATAL_ERROR "scenes/levels: ${unclaimed} belong to no level: a level's files start with its class name")
endif()

velmora_room_files(menus_files scenes/menus *.h *.cpp)
velmora_room(velmora_menus FILES ${menus_files} LINKS velmora_levels)

velmora_room(velmora_game FILES app/EntryHook.h app/EntryHook.cpp LINKS velmora_menus)
