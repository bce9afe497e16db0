find_package(PkgConfig REQUIRED)
find_package(box2d REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(Platform REQUIRED IMPORTED_TARGET sdl2 glesv2 openal spdlog pugixml uuid libcurl libzstd)
pkg_check_modules(Web REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
pkg_check_modules(Bake REQUIRED IMPORTED_TARGET yaml-cpp pugixml librsvg-2.0 libzstd)

add_library(common INTERFACE)
target_include_directories(common INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(common INTERFACE fmt::fmt)
target_compile_options(common INTERFACE -pthread)

set(ringland_common_headers
    <algorithm> <array> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <ranges>
    <span> <string> <unordered_map> <utility> <vector> <fmt/format.h> <glm/glm.hpp>)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
target_link_libraries(precompiled PUBLIC common)
target_precompile_headers(precompiled PRIVATE ${ringland_common_headers})
