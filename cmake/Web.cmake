# The browser build (web.sh configures it with emcmake against the libraries web/libs.sh built):
# the game alone, as WebAssembly with its script beside it; web.sh writes the page around them.

# Exceptions are off in Emscripten unless asked for, and a throw would then stop the page; the
# game catches them where it reads files that may be damaged.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The browser's compiler is clang: its coroutines come from std::experimental (engine/Coroutine.h),
# which it warns will go, and it notes every struct declared as a class. Neither is news here.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-mismatched-tags)

# Static builds of these libraries name their targets NAME::NAME-static; the engine asks for
# the plain names. Found here, at the top, so that every folder sees them.
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
foreach(_lib SDL2 SDL2_image SDL2_ttf)
  if(NOT TARGET ${_lib}::${_lib} AND TARGET ${_lib}::${_lib}-static)
    add_library(${_lib}::${_lib} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${_lib}::${_lib} INTERFACE ${_lib}::${_lib}-static)
  endif()
endforeach()

set(TESSERA_WEB_DIR "${CMAKE_SOURCE_DIR}/web")

# The resources in two parts (web/pack.py): what the first start needs, packed with the game as
# tessera.data, and the rest (other themes' pictures, the fallback fonts) as tessera-more.data,
# which the page fetches once the game runs. The index of the second part travels in the first.
function(tessera_web_resources out_first out_index)
  set(_stage "${CMAKE_BINARY_DIR}/web-resources")
  file(GLOB_RECURSE _resources CONFIGURE_DEPENDS "${TESSERA_RESOURCE_DIR}/*")
  add_custom_command(
    OUTPUT "${_stage}/first.stamp" "${_stage}/tessera-more.json" "${CMAKE_CURRENT_BINARY_DIR}/tessera-more.data"
    COMMAND "${TESSERA_PYTHON3}" "${TESSERA_WEB_DIR}/pack.py" "${TESSERA_RESOURCE_DIR}"
            "${TESSERA_FALLBACK_FONT_DIR}" "${_stage}/first" "${CMAKE_CURRENT_BINARY_DIR}/tessera-more.data"
            "${_stage}/tessera-more.json" "${TESSERA_WEB_DIR}/first.txt"
    COMMAND "${CMAKE_COMMAND}" -E touch "${_stage}/first.stamp"
    DEPENDS "${TESSERA_WEB_DIR}/pack.py" "${TESSERA_WEB_DIR}/first.txt" ${_resources} ${TESSERA_FALLBACK_FONTS} tessera_fallback_fonts
    COMMENT "Parting the resources into the first start's and those that come after"
    VERBATIM)
  add_custom_target(tessera_web_resources DEPENDS "${_stage}/first.stamp")
  set(${out_first} "${_stage}/first" PARENT_SCOPE)
  set(${out_index} "${_stage}/tessera-more.json" PARENT_SCOPE)
endfunction()

function(tessera_web_executable target)
  tessera_web_resources(_first _index)
  add_dependencies(${target} tessera_web_resources)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=1
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,ccall,addRunDependency,removeRunDependency
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    # A self-built SDL calls these from its JavaScript without declaring them (listed in a file:
    # their names start with a dollar sign, which no shell and no make passes on unharmed).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${TESSERA_WEB_DIR}/library_funcs.json"
    --pre-js "${TESSERA_WEB_DIR}/pre.js"
    # SHELL: keeps each pair whole (CMake drops a repeated option otherwise).
    "SHELL:--preload-file ${_first}@/share/tessera" "SHELL:--preload-file ${_index}@/share/tessera-more.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${TESSERA_WEB_DIR}/pre.js"
                                                             "${CMAKE_BINARY_DIR}/web-resources/first.stamp")
endfunction()
