# The libraries the phone build links, as the targets tw::<name>, compiled from their source folders
# by the NDK's toolchain along with the game. Point the cache variables below at the folders, or
# TW_ANDROID_DEPS_DIR at one folder holding them under their usual names (the defaults below);
# docs/ANDROID.md lists the versions and how to fetch them. SDL2 and its companions become the
# shared libraries SDL's activity loads before the game's; Bullet is linked into the game's.
#
# TW_ANDROID_CONFIGURE_CHECK configures the Android build on a machine without the NDK, with the
# host's own libraries standing in for the source folders: a check of the build files (the test
# suite runs it), never a build for a phone.
include(${CMAKE_CURRENT_LIST_DIR}/TwDependency.cmake)

option(TW_ANDROID_CONFIGURE_CHECK
       "Configure the Android build with the host's libraries in place of the source folders, to check the build files (not a phone build)"
       OFF)
set(TW_ANDROID_DEPS_DIR "" CACHE PATH "A folder holding the Android build's dependency sources under their usual names")

# name; cache variable; folder name under TW_ANDROID_DEPS_DIR; a file the folder must hold; what it is
set(_tw_android_sources
  "SDL2|TW_SDL2_SOURCE_DIR|SDL|include/SDL.h|SDL2's source folder (2.x, with android-project/)"
  "SDL2_mixer|TW_SDL2_MIXER_SOURCE_DIR|SDL_mixer|include/SDL_mixer.h|SDL2_mixer's source folder (2.x)"
  "SDL2_ttf|TW_SDL2_TTF_SOURCE_DIR|SDL_ttf|external/freetype/CMakeLists.txt|SDL2_ttf's source folder (2.x) with its FreeType submodule"
  "SDL2_image|TW_SDL2_IMAGE_SOURCE_DIR|SDL_image|include/SDL_image.h|SDL2_image's source folder (2.x)"
  "Bullet|TW_BULLET_SOURCE_DIR|bullet3|src/btBulletDynamicsCommon.h|Bullet's source folder (3.x)"
  "nlohmann/json|TW_JSON_SOURCE_DIR|json|single_include/nlohmann/json.hpp|nlohmann/json's source folder (3.x)"
  "GLM|TW_GLM_SOURCE_DIR|glm|glm/glm.hpp|GLM's source folder"
)

set(_tw_android_missing "")
foreach(_entry IN LISTS _tw_android_sources)
  string(REPLACE "|" ";" _fields "${_entry}")
  list(GET _fields 0 _name)
  list(GET _fields 1 _var)
  list(GET _fields 2 _folder)
  list(GET _fields 3 _marker)
  list(GET _fields 4 _what)
  set(${_var} "" CACHE PATH "${_what}, for the Android build")
  if(NOT ${_var} AND TW_ANDROID_DEPS_DIR)
    set(${_var} "${TW_ANDROID_DEPS_DIR}/${_folder}")
  endif()
  if(TW_ANDROID_CONFIGURE_CHECK)
    continue()
  endif()
  if(NOT ${_var})
    string(APPEND _tw_android_missing "\n  ${_var} is not set: ${_what}")
  elseif(NOT EXISTS "${${_var}}/${_marker}")
    string(APPEND _tw_android_missing "\n  ${_var} (${${_var}}) has no ${_marker}: it should be ${_what}")
  endif()
endforeach()
if(_tw_android_missing)
  message(FATAL_ERROR "The Android build compiles its libraries from their sources; set TW_ANDROID_DEPS_DIR or each of:"
                      "${_tw_android_missing}")
endif()

if(TW_ANDROID_CONFIGURE_CHECK)
  message(STATUS "Android build files check: the host's libraries stand in for the sources; this build is not for a phone")
  include(${CMAKE_CURRENT_LIST_DIR}/DesktopDependencies.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/HostJni.cmake)
  tw_find_host_jni()
  if(NOT JNI_FOUND)
    message(FATAL_ERROR "The Android build files check needs a JDK for jni.h (scripts/setup.sh installs one)")
  endif()
  tw_dependency(jni INCLUDE ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
  return()
endif()

# ---- SDL2 and its companions: shared libraries, as SDLActivity loads them ----------------------
set(BUILD_SHARED_LIBS ON)
set(SDL_SHARED ON CACHE BOOL "")
set(SDL_STATIC OFF CACHE BOOL "")
set(SDL_TEST OFF CACHE BOOL "")
add_subdirectory(${TW_SDL2_SOURCE_DIR} ${PROJECT_BINARY_DIR}/deps/SDL2)

# Sounds are WAV files: every other codec is left out, and with it every codec library.
foreach(_codec FLAC MOD MP3 MIDI OPUS WAVPACK GME CMD SAMPLES)
  set(SDL2MIXER_${_codec} OFF CACHE BOOL "")
endforeach()
set(SDL2MIXER_VORBIS "" CACHE STRING "")
set(SDL2MIXER_WAVE ON CACHE BOOL "")
set(SDL2MIXER_VENDORED OFF CACHE BOOL "")
add_subdirectory(${TW_SDL2_MIXER_SOURCE_DIR} ${PROJECT_BINARY_DIR}/deps/SDL2_mixer)

set(SDL2TTF_VENDORED ON CACHE BOOL "")  # FreeType from its submodule
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "")
set(SDL2TTF_SAMPLES OFF CACHE BOOL "")
add_subdirectory(${TW_SDL2_TTF_SOURCE_DIR} ${PROJECT_BINARY_DIR}/deps/SDL2_ttf)

# PNG (read and written) through the built-in decoders; no format that needs another library.
foreach(_format AVIF JXL TIF WEBP SAMPLES TESTS)
  set(SDL2IMAGE_${_format} OFF CACHE BOOL "")
endforeach()
set(SDL2IMAGE_VENDORED OFF CACHE BOOL "")
set(SDL2IMAGE_BACKEND_STB ON CACHE BOOL "")
add_subdirectory(${TW_SDL2_IMAGE_SOURCE_DIR} ${PROJECT_BINARY_DIR}/deps/SDL2_image)

# ---- Bullet: its three core libraries, static, linked into the game's library --------------------
set(BUILD_SHARED_LIBS OFF)
set(BULLET_PHYSICS_SOURCE_DIR ${TW_BULLET_SOURCE_DIR})  # what Bullet's own folders expect
file(STRINGS "${TW_BULLET_SOURCE_DIR}/VERSION" BULLET_VERSION LIMIT_COUNT 1)
set(INSTALL_LIBS OFF)
foreach(_part LinearMath BulletCollision BulletDynamics)
  add_subdirectory(${TW_BULLET_SOURCE_DIR}/src/${_part} ${PROJECT_BINARY_DIR}/deps/bullet/${_part} EXCLUDE_FROM_ALL)
endforeach()

tw_dependency(sdl2 LINK SDL2::SDL2)
tw_dependency(sdl2_mixer LINK SDL2_mixer::SDL2_mixer)
tw_dependency(sdl2_ttf LINK SDL2_ttf::SDL2_ttf)
tw_dependency(sdl2_image LINK SDL2_image::SDL2_image)
tw_dependency(gl LINK GLESv3)  # the NDK's OpenGL ES 3.0
tw_dependency(bullet LINK BulletDynamics BulletCollision LinearMath INCLUDE ${TW_BULLET_SOURCE_DIR}/src)
tw_dependency(json INCLUDE ${TW_JSON_SOURCE_DIR}/single_include)
tw_dependency(glm INCLUDE ${TW_GLM_SOURCE_DIR})
tw_dependency(jni)  # jni.h is in the NDK's sysroot
