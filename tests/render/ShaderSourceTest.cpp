// The 3D pass's and the UI's shaders compile as both GLSL 3.30 core and GLSL ES 3.00 (checked with the
// reference compiler, glslangValidator, when it is installed).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ChildProcess.h"
#include "platform/render/GlResources.h"
#include "platform/render/ShaderSources.h"
#include "platform/ui/UIShaderSources.h"
#include "tests/support/TempDir.h"

namespace {

struct ShaderCase {
    const char* name;
    const char* stage;  // file extension glslangValidator reads the stage from
    std::string_view source;
    bool instanced;
    std::string_view prefix = {};  // shared code the program puts in front
};

TEST(ShaderSourceTest, CompilesForDesktopAndGles) {
#ifndef TW_GLSLANG_VALIDATOR
    GTEST_SKIP() << "glslangValidator is not installed";
#else
    const ShaderCase cases[] = {
        {"surface", "vert", engine::shaders::kSurfaceVertex, false},
        {"surface-instanced", "vert", engine::shaders::kSurfaceVertex, true},
        {"surface", "frag", engine::shaders::kSurfaceFragment, false, engine::shaders::kSurfaceShading},
        {"sphere-impostor", "vert", engine::shaders::kSphereImpostorVertex, false},
        {"sphere-impostor", "frag", engine::shaders::kSphereImpostorFragment, false, engine::shaders::kSurfaceShading},
        {"shadow", "vert", engine::shaders::kShadowVertex, false},
        {"shadow-instanced", "vert", engine::shaders::kShadowVertex, true},
        {"shadow", "frag", engine::shaders::kShadowFragment, false},
        {"sky", "vert", engine::shaders::kSkyVertex, false},
        {"sky", "frag", engine::shaders::kSkyFragment, false},
        {"ui", "vert", engine::shaders::kUiVertex, false},
        {"ui", "frag", engine::shaders::kUiFragment, false},
    };
    testsupport::TempDir dir;
    for (bool gles : {false, true}) {
        for (const ShaderCase& c : cases) {
            const auto path = dir.Path() / (std::string(c.name) + (gles ? "-es." : "-core.") + c.stage);
            std::ofstream(path) << engine::ShaderPreamble(gles) << (c.instanced ? "#define INSTANCED\n" : "")
                                << c.prefix << c.source;
            const auto r = testsupport::RunChild({TW_GLSLANG_VALIDATOR, path.string()});
            EXPECT_EQ(r.exitCode, 0) << path << "\n" << r.output;
        }
    }
    // The validator does report a broken source (so the passes above mean something).
    const auto broken = dir.Path() / "broken.frag";
    std::ofstream(broken) << engine::ShaderPreamble(true) << "out vec4 c; void main() { c = vec3(1.0); }\n";
    EXPECT_NE(testsupport::RunChild({TW_GLSLANG_VALIDATOR, broken.string()}).exitCode, 0);
#endif
}

}  // namespace
