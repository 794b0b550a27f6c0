# Sorts the assets into the browser page's groups (asset_groups.txt beside
# this file) and, when asked, lays them out for the page.
#
#   cmake -DASSETS=DIR -DGROUPS=FILE -DOUT=DIR [-DDATA=DIR -DSITE=DIR
#         -DFONTS=PATH|... -DPYTHON=EXE] -P stage_assets.cmake
#
# Always writes OUT/start_files.txt (one name a line), OUT/title_files.txt
# (the "title" pictures, start files all) and OUT/level_files.txt ("N name"
# a line: what level N fetches, "every level" included, "start" left out;
# "N name<TAB>other" where the file is fetched from the same bytes under
# another name). With DATA: the start files go to DATA/assets/, level_files.txt
# to DATA/page/, and each of FONTS to DATA at its own path, cut by
# fontTools to the characters the page writes: the tree of the page's data
# file; and OUT/title_pictures.js names the title's pictures for the page's
# script. With SITE: the other files go to SITE/assets/, where the page fetches
# them, each content once. Files are copied only when changed (their times, which the server's
# validators come from, stay); files of an earlier layout that no group holds
# any more are removed.
#
# A pattern that matches no asset, an unknown group and an asset in no group
# are errors: the page would lack it.

# FONTS may come as a|b, as a custom command passes a list on unharmed.
string(REPLACE "|" ";" FONTS "${FONTS}")
foreach(var ASSETS GROUPS OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "stage_assets.cmake needs -D${var}=...")
  endif()
endforeach()

# The generator's own lists, for the tests; the game never opens them.
set(not_shipped MANIFEST.txt REGIONS.txt)

# ---- the groups ------------------------------------------------------------------

file(STRINGS "${GROUPS}" lines)
set(group "")
set(groups "")
set(line_number 0)
foreach(line IN LISTS lines)
  math(EXPR line_number "${line_number} + 1")
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(line MATCHES "^\\[(.*)\\]$")
    set(group "${CMAKE_MATCH_1}")
    if(NOT group MATCHES "^(title|start|every level|level [1-8])$")
      message(FATAL_ERROR "${GROUPS}:${line_number}: no group '${group}' (title, start, every level, level 1 to 8)")
    endif()
    string(REPLACE " " "_" key "${group}")
    list(APPEND groups "${key}")
    continue()
  endif()
  if(group STREQUAL "")
    message(FATAL_ERROR "${GROUPS}:${line_number}: '${line}' before the first [group]")
  endif()
  if(line MATCHES "/")
    message(FATAL_ERROR "${GROUPS}:${line_number}: '${line}': patterns name files of the assets folder only")
  endif()
  file(GLOB matched LIST_DIRECTORIES false RELATIVE "${ASSETS}" "${ASSETS}/${line}")
  list(REMOVE_ITEM matched ${not_shipped})
  if(NOT matched)
    message(FATAL_ERROR "${GROUPS}:${line_number}: '${line}' matches no asset in ${ASSETS}")
  endif()
  list(APPEND files_${key} ${matched})
endforeach()

set(start ${files_start})
list(REMOVE_DUPLICATES start)
list(SORT start)

# The title's pictures come in the data file and are decoded by the
# browser's own PNG decoder.
set(title ${files_title})
list(REMOVE_DUPLICATES title)
list(SORT title)
foreach(name IN LISTS title)
  if(NOT name MATCHES "\\.png$")
    message(FATAL_ERROR "${GROUPS}: '${name}' in [title] is not a PNG picture, which the browser decodes")
  endif()
  list(FIND start "${name}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${GROUPS}: '${name}' is in [title] but not in [start], whose data file it comes in")
  endif()
endforeach()

file(GLOB all LIST_DIRECTORIES false RELATIVE "${ASSETS}" "${ASSETS}/*")
list(REMOVE_ITEM all ${not_shipped})
set(grouped ${start})
set(fetched "")
foreach(n RANGE 1 8)
  set(level_${n} ${files_level_${n}} ${files_every_level})
  list(REMOVE_DUPLICATES level_${n})
  if(start)
    list(REMOVE_ITEM level_${n} ${start})
  endif()
  list(SORT level_${n})
  list(APPEND fetched ${level_${n}})
endforeach()
list(REMOVE_DUPLICATES fetched)
list(SORT fetched)
list(APPEND grouped ${fetched})
set(ungrouped ${all})
list(REMOVE_ITEM ungrouped ${grouped})
if(ungrouped)
  string(REPLACE ";" ", " ungrouped "${ungrouped}")
  message(FATAL_ERROR "${GROUPS}: no group holds ${ungrouped}: the page would never have it")
endif()

# Pictures drawn alike under two names (a baby's hand in two levels) are
# served once: the first name holds the bytes, the others are fetched from it.
set(served "")
set(source_of "")  # beside `fetched`, the name each is fetched from
foreach(name IN LISTS fetched)
  file(SHA256 "${ASSETS}/${name}" hash)
  if(NOT DEFINED first_${hash})
    set(first_${hash} "${name}")
    list(APPEND served "${name}")
  endif()
  list(APPEND source_of "${first_${hash}}")
endforeach()

set(level_lines "")
foreach(n RANGE 1 8)
  foreach(name IN LISTS level_${n})
    list(FIND fetched "${name}" at)
    list(GET source_of ${at} source)
    if(source STREQUAL name)
      string(APPEND level_lines "${n} ${name}\n")
    else()
      string(APPEND level_lines "${n} ${name}\t${source}\n")
    endif()
  endforeach()
endforeach()

list(JOIN start "\n" start_lines)
list(JOIN title "\n" title_lines)
file(MAKE_DIRECTORY "${OUT}")
file(WRITE "${OUT}/start_files.txt.new" "${start_lines}\n")
file(WRITE "${OUT}/title_files.txt.new" "${title_lines}\n")
file(WRITE "${OUT}/level_files.txt.new" "${level_lines}")
foreach(list start_files title_files level_files)
  file(COPY_FILE "${OUT}/${list}.txt.new" "${OUT}/${list}.txt" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}/${list}.txt.new")
endforeach()

# ---- the layout --------------------------------------------------------------------

# Copies `names` from the assets into `dir`, and removes what else is there.
function(lay_out dir)
  file(MAKE_DIRECTORY "${dir}")
  foreach(name IN LISTS ARGN)
    file(COPY_FILE "${ASSETS}/${name}" "${dir}/${name}" ONLY_IF_DIFFERENT)
  endforeach()
  file(GLOB there LIST_DIRECTORIES false RELATIVE "${dir}" "${dir}/*")
  list(REMOVE_ITEM there ${ARGN})
  foreach(name IN LISTS there)
    file(REMOVE "${dir}/${name}")
  endforeach()
endfunction()

if(DEFINED DATA)
  lay_out("${DATA}/assets" ${start})
  set(quoted "")
  foreach(name IN LISTS title)
    string(REPLACE "\\" "\\\\" name "${name}")
    string(REPLACE "\"" "\\\"" name "${name}")
    list(APPEND quoted "\"${name}\"")
  endforeach()
  list(JOIN quoted ", " quoted)
  file(WRITE "${OUT}/title_pictures.js.new" "Module.velmoraTitlePictures = [${quoted}];\n")
  file(COPY_FILE "${OUT}/title_pictures.js.new" "${OUT}/title_pictures.js" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}/title_pictures.js.new")
  file(MAKE_DIRECTORY "${DATA}/page")
  file(COPY_FILE "${OUT}/level_files.txt" "${DATA}/page/level_files.txt" ONLY_IF_DIFFERENT)
  # The page writes English words, digits and a few signs (x, the rubout
  # key) in these fonts; all else of them would be bytes never drawn. The
  # outlines, hints and kerning of the characters kept are the font's own,
  # and its names and licence stay in it.
  foreach(font IN LISTS FONTS)
    set(cut "${DATA}${font}")
    if(EXISTS "${cut}" AND NOT "${font}" IS_NEWER_THAN "${cut}")
      continue()
    endif()
    if(NOT DEFINED PYTHON)
      message(FATAL_ERROR "stage_assets.cmake needs -DPYTHON=... (with fontTools) to cut ${font}")
    endif()
    get_filename_component(dir "${cut}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    execute_process(
      COMMAND "${PYTHON}" -m fontTools.subset "${font}" "--output-file=${cut}"
        "--unicodes=U+0020-007E,U+00A0-00FF,U+2000-206F,U+2212,U+232B,U+FFFD"
        --legacy-kern --notdef-outline "--name-IDs=*" "--name-languages=*"
      RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed)
      file(REMOVE "${cut}")
      message(FATAL_ERROR "cutting ${font} with fontTools failed: ${errors}")
    endif()
  endforeach()
endif()

if(DEFINED SITE)
  lay_out("${SITE}/assets" ${served})
endif()
