# One arrow between two of our libraries, checked as a library's CMake dependencies are:
# cmake -DFROM=lib -DTO=lib -P LayerCase.cmake prints "arrow allowed" or fails with the reason.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/Tessera.cmake")
tessera_check_layers(${FROM} ${TO})
message(STATUS "arrow allowed")
