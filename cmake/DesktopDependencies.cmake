# The libraries the game builds on, from the system (Debian packages, see scripts/setup.sh):
# pkg-config modules and CMake packages, as the targets tw::<name>.
include(${CMAKE_CURRENT_LIST_DIR}/TwDependency.cmake)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET GLOBAL SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET GLOBAL SDL2_ttf)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET GLOBAL SDL2_image)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET GLOBAL epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)

tw_dependency(sdl2 LINK PkgConfig::SDL2)
tw_dependency(sdl2_mixer LINK PkgConfig::SDL2_MIXER)
tw_dependency(sdl2_ttf LINK PkgConfig::SDL2_TTF)
tw_dependency(sdl2_image LINK PkgConfig::SDL2_IMAGE)
tw_dependency(gl LINK PkgConfig::EPOXY)  # epoxy loads the desktop's OpenGL (or GLES) at run time
tw_dependency(bullet LINK PkgConfig::BULLET)
# The headers alone: the library's target would add its own compile settings to every user.
get_target_property(_tw_json_include nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
tw_dependency(json INCLUDE ${_tw_json_include})
tw_dependency(glm LINK glm::glm)
