# Every outside library, found the way that works on Debian 12.
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Bullet in single precision through pkg-config (its CMake config is broken on Debian).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(outpost_bullet INTERFACE)
target_link_libraries(outpost_bullet INTERFACE PkgConfig::BULLET)

# Recast/Detour ships no CMake or pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(outpost_recast INTERFACE)
foreach(lib Recast Detour DetourCrowd)
  find_library(${lib}_LIBRARY NAMES ${lib} REQUIRED)
  target_link_libraries(outpost_recast INTERFACE ${${lib}_LIBRARY})
endforeach()
target_include_directories(outpost_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})

# tweeny is header-only with no package files.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(tweeny INTERFACE)
target_include_directories(tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

# stb: Debian ships compiled symbols, so no *_IMPLEMENTATION anywhere.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
