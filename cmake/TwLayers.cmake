# The layers as the build sees them. Each library of ours names the folder its sources live in:
#
#   tw_layer(TARGET FOLDER [ONLY stem...] [INTERNAL subfolder...])
#
# ONLY narrows the library to the named files of a folder it shares with another library
# (platform/audio/WavCodec for tw_wav beside tw_audio); the headers of an INTERNAL subfolder are
# the library's own business (platform/physics/world, which uses Bullet), not part of what it
# offers, so what they include may stay PRIVATE. The library's headers are then found as
# "FOLDER/Name.h" through an include folder of its own (build/layers/TARGET, holding a link to
# FOLDER) that CMake passes on exactly as far as the library is linked: a source that includes a
# header of a library its own library does not link (a layer above, or a PRIVATE dependency of a
# dependency) fails to compile with "No such file or directory".
#
# tw_write_layer_map(FILE), called once every library exists, writes each library's folder,
# sources and links to FILE for cmake/check-layers.py, which holds every #include against the
# links: each library links what its sources include, PUBLIC only what its headers include, and
# nothing else.
#
# The tests, benchmarks and fuzz targets, above every layer, include their own helpers as
# "tests/...", "bench/...": tw_tree_folder(FOLDER [TARGET target]) gives every target of the
# calling folder (or TARGET and whatever links it) that root, and nothing more: each still links
# the libraries whose headers it includes.

# The include folder build/layers/NAME, holding FOLDER (as a link) at its own path.
function(_tw_include_root name folder out)
  set(root ${PROJECT_BINARY_DIR}/layers/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(tw_tree_folder folder)
  cmake_parse_arguments(T "" "TARGET" "" ${ARGN})
  _tw_include_root(tree-${folder} ${folder} root)
  if(T_TARGET)
    target_include_directories(${T_TARGET} PUBLIC ${root})
  else()
    include_directories(${root})
  endif()
endfunction()

function(tw_layer target folder)
  cmake_parse_arguments(L "" "" "ONLY;INTERNAL" ${ARGN})
  _tw_include_root(${target} ${folder} root)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
  set_property(TARGET ${target} PROPERTY TW_LAYER_FOLDER ${folder})
  set_property(TARGET ${target} PROPERTY TW_LAYER_ONLY ${L_ONLY})
  set_property(TARGET ${target} PROPERTY TW_LAYER_INTERNAL ${L_INTERNAL})
  set_property(GLOBAL APPEND PROPERTY TW_LAYERS ${target})
endfunction()

function(_tw_json_list out)
  set(items)
  foreach(item IN LISTS ARGN)
    string(REPLACE "\\" "\\\\" item "${item}")
    string(REPLACE "\"" "\\\"" item "${item}")
    list(APPEND items "\"${item}\"")
  endforeach()
  list(JOIN items ", " joined)
  set(${out} "[${joined}]" PARENT_SCOPE)
endfunction()

# The links of TARGET as written in the CMake lists (generator expressions kept as text).
function(_tw_links target out_link out_interface)
  set(link)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(link ${target} LINK_LIBRARIES)
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(v link interface)
    if(NOT ${v})
      set(${v})
    endif()
  endforeach()
  set(${out_link} "${link}" PARENT_SCOPE)
  set(${out_interface} "${interface}" PARENT_SCOPE)
endfunction()

function(tw_write_layer_map file)
  get_property(layers GLOBAL PROPERTY TW_LAYERS)
  set(entries)
  set(seen)
  set(pending ${layers})
  # Every target reachable through the layers' links, so the checker can follow INTERFACE
  # aggregates (tw_platform) and aliases (tw::sdl2) without CMake.
  while(pending)
    list(POP_FRONT pending target)
    if(target IN_LIST seen OR NOT TARGET ${target})
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      set(real ${aliased})
    else()
      set(real ${target})
    endif()
    _tw_links(${real} link interface)
    get_target_property(type ${real} TYPE)
    get_target_property(folder ${real} TW_LAYER_FOLDER)
    set(sources)
    set(only)
    set(internal)
    set(source_dir "")
    if(folder)
      get_target_property(only ${real} TW_LAYER_ONLY)
      get_target_property(internal ${real} TW_LAYER_INTERNAL)
      foreach(v only internal)
        if(NOT ${v})
          set(${v})
        endif()
      endforeach()
      get_target_property(source_dir ${real} SOURCE_DIR)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(sources ${real} SOURCES)
      endif()
    else()
      set(folder "")
    endif()
    _tw_json_list(j_link ${link})
    _tw_json_list(j_interface ${interface})
    _tw_json_list(j_sources ${sources})
    _tw_json_list(j_only ${only})
    _tw_json_list(j_internal ${internal})
    list(APPEND entries "  \"${target}\": {\"type\": \"${type}\", \"folder\": \"${folder}\", \"only\": ${j_only}, \"internal\": ${j_internal}, \"source_dir\": \"${source_dir}\", \"sources\": ${j_sources}, \"link\": ${j_link}, \"interface\": ${j_interface}}")
    # Follow every target named in the links, inside generator expressions too.
    string(REGEX MATCHALL "[A-Za-z0-9_:.+-]+" words "${link};${interface}")
    foreach(word IN LISTS words)
      if(TARGET ${word} AND NOT word IN_LIST seen)
        list(APPEND pending ${word})
      endif()
    endforeach()
  endwhile()
  list(JOIN entries ",\n" body)
  _tw_json_list(layers_json ${layers})
  file(WRITE ${file}.tmp "{\"source_root\": \"${PROJECT_SOURCE_DIR}\",\n \"layers\": ${layers_json},\n \"targets\": {\n${body}\n}}\n")
  file(COPY_FILE ${file}.tmp ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.tmp)
endfunction()
