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

function(tessera_web_executable target)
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
    --preload-file "${TESSERA_RESOURCE_DIR}@/share/tessera")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${TESSERA_WEB_DIR}/pre.js")
endfunction()
