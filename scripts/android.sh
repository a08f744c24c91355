#!/usr/bin/env bash
# Builds the Android APK. First the host step: the game's sound synthesiser runs on this machine and
# writes the clips the APK ships (the phone build runs nothing it builds). Then Gradle builds
# android/: the game and its libraries compiled by the NDK, SDL's Java activity, the content as
# assets. Needs ANDROID_HOME (the SDK), ANDROID_NDK_HOME (the NDK), TW_ANDROID_DEPS (the folder with
# the libraries' sources), Gradle 8.7 or newer (or android/gradlew), a JDK 17, CMake and a host C++
# compiler; docs/ANDROID.md has the steps. Whatever is missing is named, one line each, and the
# script exits with 1 before building anything.
# Usage: scripts/android.sh [debug|release]   (default debug; prints the APK's path)
set -euo pipefail
cd "$(dirname "$0")/.."
variant="${1:-debug}"
case "$variant" in
  debug) task=assembleDebug apk=android/app/build/outputs/apk/debug/app-debug.apk ;;
  release) task=assembleRelease apk=android/app/build/outputs/apk/release/app-release-unsigned.apk ;;
  *) echo "android.sh: unknown variant \"$variant\": debug or release" >&2; exit 2 ;;
esac

missing=()
if [ -z "${ANDROID_HOME:-}" ]; then
  missing+=("ANDROID_HOME is not set: point it at the Android SDK")
elif [ ! -d "$ANDROID_HOME/platforms" ]; then
  missing+=("ANDROID_HOME ($ANDROID_HOME) has no platforms/: it should be the Android SDK, with a platform installed")
fi
if [ -z "${ANDROID_NDK_HOME:-}" ]; then
  missing+=("ANDROID_NDK_HOME is not set: point it at the Android NDK")
elif [ ! -f "$ANDROID_NDK_HOME/build/cmake/android.toolchain.cmake" ]; then
  missing+=("ANDROID_NDK_HOME ($ANDROID_NDK_HOME) has no build/cmake/android.toolchain.cmake: it should be the Android NDK")
fi
if [ -z "${TW_ANDROID_DEPS:-}" ]; then
  missing+=("TW_ANDROID_DEPS is not set: point it at the folder with the libraries' sources (docs/ANDROID.md)")
else
  for folder in SDL SDL_mixer SDL_ttf SDL_image bullet3 json glm; do
    [ -d "$TW_ANDROID_DEPS/$folder" ] || missing+=("TW_ANDROID_DEPS ($TW_ANDROID_DEPS) has no $folder/ (docs/ANDROID.md)")
  done
fi
gradle=()
if [ -x android/gradlew ]; then
  gradle=(./gradlew)
elif command -v gradle >/dev/null; then
  gradle=(gradle)
else
  missing+=("Gradle is missing: install Gradle 8.7 or newer, or make android/gradlew with \"gradle wrapper\"")
fi
command -v java >/dev/null || missing+=("java is missing: install a JDK 17")
command -v cmake >/dev/null || missing+=("cmake is missing: the host step builds the sound synthesiser with it")
command -v c++ >/dev/null || missing+=("c++ is missing: the host step needs a C++ compiler")
if [ ${#missing[@]} -gt 0 ]; then
  printf 'android.sh: %s\n' "${missing[@]}" >&2
  exit 1
fi

sounds=build/android-sounds
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
echo "android.sh: synthesising the sound clips on the host ($sounds)"
cmake -S . -B "$sounds" "${generator[@]}" -DTW_SOUNDS_ONLY=ON >/dev/null
cmake --build "$sounds" >/dev/null

echo "android.sh: building the APK with Gradle ($task)"
(cd android && "${gradle[@]}" "$task" \
  "-Ptumblewick.depsDir=$TW_ANDROID_DEPS" \
  "-Ptumblewick.soundsDir=$PWD/../$sounds/generated/content")
echo "android.sh: $apk"
