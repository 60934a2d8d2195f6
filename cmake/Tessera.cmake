# Our own code builds with warnings as errors; third-party headers come in as system includes.
# g++ is the gate: the clang build exists for its sanitizers, and shows its own warnings
# without failing on them.
function(tessera_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Werror>
    -Wno-missing-field-initializers
    # g++ 12 reports false overlaps inside std::string concatenation at -O2 and above.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# The layers of our libraries, lowest first. A library may link only libraries before it in this
# list (and outside ones: SDL, zlib, JSON …); an arrow pointing up or round fails the configure
# step, so a wrong include shows at once instead of as a cycle the linker happens to tolerate.
# A new library of ours takes its place here.
set(TESSERA_LAYERS
  tessera_core             # core/: shared helpers without the engine
  tessera_board            # board/: the board model, plain C++
  tessera_engine_core      # engine/: nodes, time, routines, tweens, scenes, settings; no SDL
  tessera_render           # engine/render/: pictures, text, sprites, cameras, on SDL
  tessera_ui               # engine/ui/: canvases, layout, widgets, input
  tessera_engine           # engine/app/, audio: the frame's passes, the shell, scripts
  tessera_content          # content/: records and saves, on the engine's core only
  tessera_progress         # progress/: the game's screen-less rules and records, for both scenes and the lab
  tessera_board_view       # board_view/: the board on screen
  tessera_services         # services/: ads, sound, device services
  tessera_ui_kit           # ui_kit/: the popup kit, overlay, toasts, the kept object, shared dialogs
  tessera_gameplay         # gameplay/: the game scene (a sibling of the menus: neither links the other)
  tessera_menus            # menus/: the start-up, main-menu and level-choice scenes
  tessera_translate        # tools/translate/: raw levels to the game's maps
  tessera_designer_model   # tools/designer/model/: the designer's engine-free model
  tessera_sandbox          # app/: the sandbox scene
  tessera_designer_scenes  # tools/designer/: the designer's scenes
)
# Arrows allowed against the order, as FROM>TO, each a debt with its way out named beside it.
# None today; the check still reads the list, so a debt taken on is written down here.
set(TESSERA_LAYER_EXCEPTIONS "")

# Fails the configure step when NAME links one of our libraries that is not below it.
function(tessera_check_layers name)
  list(FIND TESSERA_LAYERS ${name} _own)
  if(_own LESS 0)
    message(FATAL_ERROR "${name} has no place in TESSERA_LAYERS (cmake/Tessera.cmake): add it at its layer")
  endif()
  foreach(_dep ${ARGN})
    if(NOT _dep MATCHES "^tessera_")
      continue()
    endif()
    list(FIND TESSERA_LAYERS ${_dep} _at)
    if(_at LESS 0)
      message(FATAL_ERROR "${name} links ${_dep}, which has no place in TESSERA_LAYERS (cmake/Tessera.cmake)")
    endif()
    if(_at LESS _own)
      continue()
    endif()
    list(FIND TESSERA_LAYER_EXCEPTIONS "${name}>${_dep}" _allowed)
    if(_allowed GREATER_EQUAL 0)
      continue()
    endif()
    if(_at EQUAL _own)
      message(FATAL_ERROR "${name} links itself")
    endif()
    message(FATAL_ERROR "${name} links ${_dep}, which is above it in TESSERA_LAYERS (cmake/Tessera.cmake): "
      "move what it needs down a layer instead")
  endforeach()
endfunction()

# Links one of our libraries to the ones it needs, after checking they are below it.
function(tessera_link_layers name)
  tessera_check_layers(${name} ${ARGN})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# tessera_library(NAME DEPS ... [EXCEPT file.cpp ...]): one static library per product folder, from
# its sources but those EXCEPT names (built by another library of the folder, a layer lower).
function(tessera_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCEPT" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp")
  foreach(_file ${ARG_EXCEPT})
    list(REMOVE_ITEM _src "${CMAKE_CURRENT_SOURCE_DIR}/${_file}")
  endforeach()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  tessera_link_layers(${name} ${ARG_DEPS})
  tessera_warnings(${name})
endfunction()

# tessera_test(NAME folder DEPS ...): one GoogleTest executable per tests/ folder.
function(tessera_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tessera_test_main)
  target_compile_definitions(${name} PRIVATE
    TESSERA_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    TESSERA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  tessera_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# tessera_bench(NAME DEPS ...): one Google Benchmark program per bench/ folder.
function(tessera_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE TESSERA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  tessera_warnings(${name})
endfunction()

# Fails the configure step when TARGET links any of FORBIDDEN, directly or through what it links
# (checked once every target is known).
function(tessera_forbid_links target)
  string(REPLACE ";" " " _forbidden "${ARGN}")
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL _tessera_check_forbidden ${target} ${_forbidden})")
endfunction()

function(_tessera_check_forbidden target)
  set(_seen "")
  set(_todo ${target})
  while(_todo)
    list(POP_FRONT _todo _at)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _at "${_at}")
    if(_at IN_LIST _seen OR NOT TARGET ${_at})
      continue()
    endif()
    list(APPEND _seen ${_at})
    get_target_property(_type ${_at} TYPE)
    set(_links "")
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_links ${_at} LINK_LIBRARIES)
    endif()
    get_target_property(_interface ${_at} INTERFACE_LINK_LIBRARIES)
    foreach(_link ${_links} ${_interface})
      if(NOT _link MATCHES "-NOTFOUND$")
        list(APPEND _todo ${_link})
      endif()
    endforeach()
  endwhile()
  foreach(_no ${ARGN})
    if(_no IN_LIST _seen)
      message(FATAL_ERROR "${target} links ${_no}, which it must not")
    endif()
  endforeach()
endfunction()
