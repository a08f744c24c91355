#!/usr/bin/env python3
"""Checks of the Android build that run without the Android SDK or NDK.

Run one group by its class name (CTest does: android_build_test.py ConfigureTest). The paths come
from the environment CTest sets (TW_SOURCE_DIR, TW_WORK_DIR, CMAKE_COMMAND, CMAKE_GENERATOR).
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

SOURCE = Path(os.environ.get("TW_SOURCE_DIR", Path(__file__).resolve().parents[2]))
WORK = Path(os.environ.get("TW_WORK_DIR", Path(tempfile.gettempdir()) / "tumblewick-android-checks"))
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")
GENERATOR = os.environ.get("CMAKE_GENERATOR", "Ninja")

ANDROID = SOURCE / "android"
APP = ANDROID / "app"
MAIN = APP / "src" / "main"
ANDROID_NS = "{http://schemas.android.com/apk/res/android}"

# Launcher icon size in pixels for each screen density.
ICON_SIZES = {"mdpi": 48, "hdpi": 72, "xhdpi": 96, "xxhdpi": 144, "xxxhdpi": 192}
# The dependency folders under TW_ANDROID_DEPS_DIR, their cache variables and the file each must hold.
DEPENDENCIES = [
    ("SDL", "TW_SDL2_SOURCE_DIR", "include/SDL.h"),
    ("SDL_mixer", "TW_SDL2_MIXER_SOURCE_DIR", "include/SDL_mixer.h"),
    ("SDL_ttf", "TW_SDL2_TTF_SOURCE_DIR", "external/freetype/CMakeLists.txt"),
    ("SDL_image", "TW_SDL2_IMAGE_SOURCE_DIR", "include/SDL_image.h"),
    ("bullet3", "TW_BULLET_SOURCE_DIR", "src/btBulletDynamicsCommon.h"),
    ("json", "TW_JSON_SOURCE_DIR", "single_include/nlohmann/json.hpp"),
    ("glm", "TW_GLM_SOURCE_DIR", "glm/glm.hpp"),
]


def android(element, name):
    return element.get(ANDROID_NS + name)


def run(args, env=None, cwd=None):
    return subprocess.run(args, cwd=cwd, env=env, capture_output=True, text=True)


def fresh_dir(name):
    path = WORK / name
    shutil.rmtree(path, ignore_errors=True)
    path.mkdir(parents=True)
    return path


def configure(name, *options):
    """Configures the source tree in a fresh folder, asking CMake's file API for its code model."""
    build = fresh_dir(name)
    query = build / ".cmake" / "api" / "v1" / "query" / "codemodel-v2"
    query.parent.mkdir(parents=True)
    query.touch()
    return build, run([CMAKE, "-S", str(SOURCE), "-B", str(build), "-G", GENERATOR, *options])


def code_model(build):
    """Target name -> the file API's description of it."""
    reply = build / ".cmake" / "api" / "v1" / "reply"
    index = json.loads(max(reply.glob("index-*.json")).read_text())
    model_file = next(r["jsonFile"] for r in index["objects"] if r["kind"] == "codemodel")
    model = json.loads((reply / model_file).read_text())
    targets = {}
    for entry in model["configurations"][0]["targets"]:
        targets[entry["name"]] = json.loads((reply / entry["jsonFile"]).read_text())
    return targets


def strip_groovy(text):
    """The Groovy text with its comments and string literals blanked out, for checking its structure."""
    pattern = re.compile(r"//[^\n]*|/\*.*?\*/|'''.*?'''|\"\"\".*?\"\"\"|'(?:\\.|[^'\\\n])*'|\"(?:\\.|[^\"\\\n])*\"", re.S)
    return pattern.sub(lambda m: " " * len(m.group(0)), text)


def unbalanced(text):
    """Where the brackets of a Groovy text stop matching, or None."""
    pairs = {")": "(", "]": "[", "}": "{"}
    stack = []
    for offset, ch in enumerate(strip_groovy(text)):
        if ch in "([{":
            stack.append((ch, offset))
        elif ch in pairs:
            if not stack or stack[-1][0] != pairs[ch]:
                return f"'{ch}' at offset {offset}"
            stack.pop()
    return f"'{stack[-1][0]}' at offset {stack[-1][1]} is never closed" if stack else None


def gradle_value(text, key):
    """The quoted value of a line `key 'value'` (or "value") in a Gradle file."""
    match = re.search(r"^\s*" + re.escape(key) + r"\s*[= ]\s*['\"]([^'\"]+)['\"]", text, re.M)
    return match.group(1) if match else None


def java_libraries(text):
    """The names getLibraries() returns, in order."""
    body = re.search(r"String\[\]\s+getLibraries\(\)\s*\{(.*?)\n\s*\}", text, re.S).group(1)
    array = re.search(r"new String\[\]\s*\{([^}]*)\}", body).group(1)
    return re.findall(r"\"([^\"]+)\"", array)


def png_size(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def uses_haptics():
    """Whether the game's code drives a vibrator (SDL's haptic or rumble calls)."""
    for folder in ("platform", "framework", "game", "screens", "app"):
        for path in (SOURCE / folder).rglob("*"):
            if path.suffix in (".cpp", ".h") and re.search(r"SDL_Haptic|Rumble\(", path.read_text(errors="replace")):
                return True
    return False


class ProjectFilesTest(unittest.TestCase):
    """The Android project: well-formed files that say what the phone build needs, and agree."""

    def setUp(self):
        self.manifest = ET.parse(MAIN / "AndroidManifest.xml").getroot()
        self.app_gradle = (APP / "build.gradle").read_text()
        self.namespace = gradle_value(self.app_gradle, "namespace")

    def test_every_xml_file_is_well_formed(self):
        files = sorted(ANDROID.rglob("*.xml"))
        self.assertGreaterEqual(len(files), 3)
        for path in files:
            with self.subTest(path=path.relative_to(SOURCE)):
                ET.parse(path)

    def test_the_manifest_asks_for_gles3_portrait_and_backups_and_nothing_unused(self):
        features = {android(f, "glEsVersion"): f for f in self.manifest.iter("uses-feature") if android(f, "glEsVersion")}
        self.assertEqual(list(features), ["0x00030000"])
        self.assertNotEqual(android(features["0x00030000"], "required"), "false")

        application = self.manifest.find("application")
        self.assertEqual(android(application, "allowBackup"), "true")
        self.assertEqual(android(application, "icon"), "@mipmap/ic_launcher")
        strings = ET.parse(MAIN / "res" / "values" / "strings.xml").getroot()
        self.assertIn(android(application, "label"), [f"@string/{s.get('name')}" for s in strings.iter("string")])
        styles = ET.parse(MAIN / "res" / "values" / "styles.xml").getroot()
        self.assertIn(android(application, "theme"), [f"@style/{s.get('name')}" for s in styles.iter("style")])

        activities = application.findall("activity")
        self.assertEqual(len(activities), 1)
        activity = activities[0]
        self.assertEqual(android(activity, "screenOrientation"), "portrait")
        self.assertEqual(android(activity, "exported"), "true")
        actions = [android(a, "name") for a in activity.iter("action")]
        categories = [android(c, "name") for c in activity.iter("category")]
        self.assertIn("android.intent.action.MAIN", actions)
        self.assertIn("android.intent.category.LAUNCHER", categories)
        # SDL handles these changes itself; without them Android would restart the activity and the game.
        handled = set(android(activity, "configChanges").split("|"))
        self.assertLessEqual({"orientation", "screenSize", "keyboardHidden", "screenLayout"}, handled)

        permissions = {android(p, "name") for p in self.manifest.iter("uses-permission")}
        expected = {"android.permission.VIBRATE"} if uses_haptics() else set()
        self.assertEqual(permissions, expected, "the manifest asks for exactly the permissions the code uses")

    def test_the_activity_subclasses_sdls_and_loads_the_libraries_gradle_builds(self):
        activity = self.manifest.find("application").find("activity")
        name = android(activity, "name")
        qualified = self.namespace + name if name.startswith(".") else name
        self.assertEqual(qualified, gradle_value(self.app_gradle, "applicationId") + name)
        source = MAIN / "java" / Path(*qualified.split(".")).with_suffix(".java")
        text = source.read_text()
        self.assertIn(f"package {self.namespace};", text)
        self.assertRegex(text, r"class\s+" + qualified.rsplit(".", 1)[1] + r"\s+extends\s+SDLActivity")

        libraries = java_libraries(text)
        self.assertEqual(libraries[0], "SDL2", "SDL2 loads first: its JNI_OnLoad registers the activity's natives")
        self.assertEqual(libraries[-1], "tumblewick", "the last library holds SDL_main")
        targets = re.search(r"^\s*targets\s+(.*)$", self.app_gradle, re.M).group(1)
        self.assertEqual(re.findall(r"'([^']+)'", targets), libraries, "Gradle builds what the activity loads")

    def test_the_activity_compiles_against_sdls_documented_override(self):
        javac = shutil.which("javac")
        if not javac:
            self.skipTest("no javac")
        work = fresh_dir("javac")
        stub = work / "stub" / "org" / "libsdl" / "app" / "SDLActivity.java"
        stub.parent.mkdir(parents=True)
        # SDL2's activity, down to the one method a subclass overrides to name its libraries.
        stub.write_text("package org.libsdl.app;\n"
                        "public class SDLActivity {\n"
                        "    protected String[] getLibraries() { return new String[] {\"SDL2\", \"main\"}; }\n"
                        "}\n")
        sources = [str(stub)] + [str(p) for p in (MAIN / "java").rglob("*.java")]
        result = run([javac, "-Xlint:all", "-Werror", "-d", str(work / "classes"), *sources])
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_the_gradle_files_parse_and_point_at_the_build(self):
        for path in [ANDROID / "settings.gradle", ANDROID / "build.gradle", APP / "build.gradle"]:
            with self.subTest(path=path.name):
                self.assertIsNone(unbalanced(path.read_text()))
        self.assertRegex((ANDROID / "settings.gradle").read_text(), r"include\s+':app'")
        self.assertRegex((ANDROID / "build.gradle").read_text(), r"com\.android\.tools\.build:gradle:8\.\d+")

        self.assertEqual(self.namespace, gradle_value(self.app_gradle, "applicationId"))
        self.assertGreaterEqual(int(re.search(r"minSdk\s+(\d+)", self.app_gradle).group(1)), 18,
                                "OpenGL ES 3.0 came with API level 18")
        cmake_path = re.search(r'path file\("\$\{repoRoot\}/([^"]+)"\)', self.app_gradle).group(1)
        self.assertEqual(cmake_path, "CMakeLists.txt")
        self.assertIn('"${repoRoot}/content"', self.app_gradle, "the content folder is the assets' root")
        self.assertTrue((APP / Path("../..")).resolve() == SOURCE.resolve())

        for line in (ANDROID / "gradle.properties").read_text().splitlines():
            if line.strip() and not line.lstrip().startswith("#"):
                self.assertRegex(line, r"^[\w.]+=.*$")

    def test_the_sounds_come_from_where_the_host_step_writes_them(self):
        script = (SOURCE / "scripts" / "android.sh").read_text()
        sounds = re.search(r"^sounds=(\S+)$", script, re.M).group(1)
        self.assertIn(f'"${{repoRoot}}/{sounds}/generated/content"', self.app_gradle)
        self.assertIn('-Ptumblewick.soundsDir=$PWD/../$sounds/generated/content', script)

    def test_the_launcher_icons_are_drawn_from_their_committed_source(self):
        for density, size in ICON_SIZES.items():
            with self.subTest(density=density):
                self.assertEqual(png_size(MAIN / "res" / f"mipmap-{density}" / "ic_launcher.png"), (size, size))
        source = SOURCE / "icons" / "tumblewick.svg"
        ET.parse(source)
        stamp = (SOURCE / "icons" / "launcher-icons.sha256").read_text().strip()
        self.assertEqual(stamp, hashlib.sha256(source.read_bytes()).hexdigest(),
                         "icons/tumblewick.svg changed: run scripts/icons.sh and commit the PNGs")


class BuildScriptTest(unittest.TestCase):
    """scripts/android.sh says what is missing, one line each, before it builds anything."""

    def run_script(self, *args, **env):
        base = {"PATH": "/usr/bin:/bin", "HOME": os.environ.get("HOME", "/tmp")}
        return run(["bash", str(SOURCE / "scripts" / "android.sh"), *args], env={**base, **env})

    def assertMissing(self, result, expected):
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stdout, "", "nothing was built")
        lines = result.stderr.splitlines()
        for line in lines:
            self.assertTrue(line.startswith("android.sh: "), line)
        for fragment in expected:
            self.assertEqual(sum(fragment in line for line in lines), 1, f"one line for {fragment!r}:\n{result.stderr}")

    def test_unset_variables_are_named(self):
        self.assertMissing(self.run_script(), ["ANDROID_HOME is not set", "ANDROID_NDK_HOME is not set",
                                               "TW_ANDROID_DEPS is not set"])

    def test_folders_without_what_they_should_hold_are_named(self):
        work = fresh_dir("android-sh")
        (work / "deps" / "SDL").mkdir(parents=True)
        result = self.run_script(ANDROID_HOME=str(work), ANDROID_NDK_HOME=str(work), TW_ANDROID_DEPS=str(work / "deps"))
        missing_deps = [f"has no {folder}/" for folder, _, _ in DEPENDENCIES if folder != "SDL"]
        self.assertMissing(result, ["has no platforms/", "has no build/cmake/android.toolchain.cmake", *missing_deps])
        self.assertNotIn("has no SDL/", result.stderr)

    def test_an_unknown_variant_is_refused(self):
        result = self.run_script("profile")
        self.assertEqual(result.returncode, 2)
        self.assertIn("unknown variant", result.stderr)


class ConfigureTest(unittest.TestCase):
    """CMake with ANDROID set: the library SDL's activity loads, and nothing that runs on the build machine."""

    def test_missing_sources_are_named_one_line_each(self):
        _, result = configure("android-unset", "-DANDROID=ON")
        self.assertNotEqual(result.returncode, 0)
        for _, variable, _ in DEPENDENCIES:
            with self.subTest(variable=variable):
                self.assertEqual(result.stderr.count(f"{variable} is not set"), 1, result.stderr)

    def test_a_folder_without_its_library_is_named(self):
        deps = fresh_dir("android-deps")
        for folder, _, marker in DEPENDENCIES:
            if folder != "bullet3":
                (deps / folder / marker).parent.mkdir(parents=True, exist_ok=True)
                (deps / folder / marker).touch()
        _, result = configure("android-bad-folder", "-DANDROID=ON", f"-DTW_ANDROID_DEPS_DIR={deps}")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(f"TW_BULLET_SOURCE_DIR ({deps}/bullet3) has no src/btBulletDynamicsCommon.h", result.stderr)
        self.assertEqual(result.stderr.count("SOURCE_DIR"), 1, result.stderr)

    def test_the_android_configuration_builds_the_game_as_sdls_library(self):
        build, result = configure("android-check", "-DANDROID=ON", "-DTW_ANDROID_CONFIGURE_CHECK=ON")
        self.assertEqual(result.returncode, 0, result.stderr)
        targets = code_model(build)

        game = targets["tumblewick"]
        self.assertEqual(game["type"], "SHARED_LIBRARY")
        self.assertEqual(game["nameOnDisk"], "libtumblewick.so")
        self.assertIn("app/main.cpp", [s["path"] for s in game["sources"]])
        flags = " ".join(f["fragment"] for g in game.get("compileGroups", []) for f in g.get("compileCommandFragments", []))
        self.assertIn("-fPIC", flags)
        self.assertIn("platform/services/JniAndroidBridge.cpp", [s["path"] for s in targets["tw_services"]["sources"]])

        for name, target in targets.items():
            if name.startswith("tw_") and target["type"] not in ("INTERFACE_LIBRARY", "UTILITY"):
                self.assertEqual(target["type"], "STATIC_LIBRARY", name)
        host_only = {"tumblewick-synth", "tumblewick-level", "tw_sounds", "tw_synth", "tw_test_support"}
        self.assertEqual(host_only & set(targets), set(), "the cross build builds no tool and runs nothing it builds")
        self.assertEqual([n for n in targets if n.endswith(("_tests", "_bench"))], [])


class SoundsHostStepTest(unittest.TestCase):
    """The host step writes every clip the content names, with a C++ compiler alone."""

    def test_the_sounds_only_build_writes_every_clip_the_content_uses(self):
        build, result = configure("android-sounds", "-DTW_SOUNDS_ONLY=ON")
        self.assertEqual(result.returncode, 0, result.stderr)
        cache = (build / "CMakeCache.txt").read_text()
        self.assertNotIn("PKG_CONFIG_EXECUTABLE", cache, "the host step looks for no library")
        built = run([CMAKE, "--build", str(build)])
        self.assertEqual(built.returncode, 0, built.stdout + built.stderr)

        clips = [s["clip"] for s in json.loads((SOURCE / "content" / "sounds.json").read_text())["sounds"]]
        self.assertGreaterEqual(len(clips), 4)
        for clip in clips:
            with self.subTest(clip=clip):
                data = (build / "generated" / "content" / clip).read_bytes()
                self.assertEqual((data[:4], data[8:12]), (b"RIFF", b"WAVE"))
                self.assertGreater(len(data), 44)


class AndroidSourcesTest(unittest.TestCase):
    """Every source with an Android branch compiles as Android code: __ANDROID__ defined, against the
    real jni.h, SDL's Android declarations and the GLES 3.0 header. The host's C library and headers
    stand in for the NDK's; linking waits for the NDK."""

    # An Android branch, the GL API (GLES 3.0 there) or JNI.
    ANDROID_ONLY = re.compile(r"__ANDROID__|#include \"platform/(render/GlApi|render/GlResources|services/JniAndroidBridge)\.h\"")

    def test_the_android_branches_compile(self):
        build, result = configure("android-sources", "-DANDROID=ON", "-DTW_ANDROID_CONFIGURE_CHECK=ON",
                                  "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON")
        self.assertEqual(result.returncode, 0, result.stderr)
        entries = json.loads((build / "compile_commands.json").read_text())
        chosen = [e for e in entries if self.ANDROID_ONLY.search(Path(e["file"]).read_text(errors="replace"))]
        names = {Path(e["file"]).relative_to(SOURCE).as_posix() for e in chosen}
        self.assertLessEqual({"platform/services/PlatformServices.cpp", "platform/services/JniAndroidBridge.cpp",
                              "platform/window/WindowSystem.cpp", "platform/render/GlRenderBackend.cpp"}, names)

        def compile_one(entry):
            args = shlex.split(entry["command"])
            if "-o" in args:
                at = args.index("-o")
                del args[at:at + 2]
            return entry["file"], run(args + ["-fsyntax-only", "-D__ANDROID__", "-Werror"], cwd=entry["directory"])

        with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
            for path, compiled in pool.map(compile_one, chosen):
                with self.subTest(source=Path(path).relative_to(SOURCE).as_posix()):
                    self.assertEqual(compiled.returncode, 0, compiled.stderr[-4000:])


if __name__ == "__main__":
    WORK.mkdir(parents=True, exist_ok=True)
    unittest.main(argv=[sys.argv[0], *sys.argv[1:]], verbosity=2)
