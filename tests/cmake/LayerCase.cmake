# One arrow between two of our libraries, checked as a library's CMake dependencies are:
# cmake -DFROM=lib -DTO=lib [-DEXCUSED=FROM>TO] -P LayerCase.cmake prints "arrow allowed" or fails
# with the reason. EXCUSED stands in for the build's own list of arrows allowed against the order.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/Tessera.cmake")
if(DEFINED EXCUSED AND NOT EXCUSED STREQUAL "-")
  set(TESSERA_LAYER_EXCEPTIONS "${EXCUSED}")
endif()
tessera_check_layers(${FROM} ${TO})
message(STATUS "arrow allowed")
