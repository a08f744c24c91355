// Content is opened only through engine::ContentLocator: a phone has no content folder, only its
// app package, which SDL_RWops reaches and file streams do not. This scans the sources of the game
// and its tools for other ways of opening files. Allowed by name: the locator itself, the data
// folder (the save and preference files, which live in a real folder on every platform), and the
// tools that read and write the files named on their command lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Ways of opening a file other than the locator's.
const char* const kFileOpeners[] = {"ifstream", "std::fstream", "fopen", "std::filesystem", "<filesystem>",
                                    "namespace fs", "SDL_RWFromFile"};

// Source folders of the game and its tools (the tests, benchmarks and fuzz targets make their own
// fixtures and are not scanned).
const char* const kScannedFolders[] = {"app", "autoplay", "demos", "framework", "game", "level",
                                       "platform", "screens", "tools"};

const std::set<std::string> kAllowed = {
    // The content-access function and the development folders it searches.
    "platform/core/ContentLocator.h",
    "platform/core/ContentLocator.cpp",
    "platform/core/DevelopmentContent.h",
    "platform/core/DevelopmentContent.cpp",
    // The data folder: save file, preferences.
    "platform/core/DataFolder.h",
    "platform/core/DataFolder.cpp",
    "platform/core/SafeFile.h",
    "platform/core/SafeFile.cpp",
    "framework/SaveManager.cpp",
    // Tools: the files and folders named on their command lines, and what they write.
    "tools/level/LevelChecker.h",
    "tools/level/LevelChecker.cpp",
    "tools/level/ToolConfig.h",
    "tools/level/ToolConfig.cpp",
    "tools/level/main.cpp",
    "tools/pace/PaceRun.h",  // the save file in the run's own data folder
    "tools/pace/PaceRun.cpp",
    "tools/pace/main.cpp",
    "tools/synth/main.cpp",
};

// The code of a C++ source without its comments and the contents of its string literals, so
// that a comment or a message that names a stream is no finding.
std::string CodeOnly(const std::string& text) {
    std::string code;
    code.reserve(text.size());
    enum class In { Code, LineComment, BlockComment, String, Char, RawString } in = In::Code;
    std::string rawEnd;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (in) {
            case In::Code:
                if (c == '/' && next == '/') {
                    in = In::LineComment;
                } else if (c == '/' && next == '*') {
                    in = In::BlockComment;
                    ++i;
                } else if (c == 'R' && next == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
                    const std::size_t open = text.find('(', i + 2);
                    rawEnd = ")" + text.substr(i + 2, open - (i + 2)) + "\"";
                    in = In::RawString;
                    i = open;
                } else if (c == '"') {
                    in = In::String;
                    code += c;
                } else if (c == '\'') {
                    in = In::Char;
                } else {
                    code += c;
                }
                break;
            case In::LineComment:
                if (c == '\n') {
                    in = In::Code;
                    code += c;
                }
                break;
            case In::BlockComment:
                if (c == '*' && next == '/') {
                    in = In::Code;
                    ++i;
                }
                break;
            case In::String:
                if (c == '\\') {
                    ++i;
                } else if (c == '"') {
                    in = In::Code;
                    code += c;
                }
                break;
            case In::Char:
                if (c == '\\') {
                    ++i;
                } else if (c == '\'') {
                    in = In::Code;
                }
                break;
            case In::RawString:
                if (text.compare(i, rawEnd.size(), rawEnd) == 0) {
                    in = In::Code;
                    i += rawEnd.size() - 1;
                }
                break;
        }
    }
    return code;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ContentAccessScanTest, CodeAndCommentsAreToldApart) {
    const std::string code = CodeOnly(
        "// std::ifstream in a comment\n"
        "/* fopen(x) */ int a = 1;\n"
        "const char* s = \"fopen in a \\\"string\\\"\";\n"
        "const char* r = R\"x(std::filesystem)x\"; char q = '\"';\n"
        "std::ifstream in(path);\n");
    EXPECT_EQ(code.find("fopen"), std::string::npos) << code;
    EXPECT_EQ(code.find("std::filesystem"), std::string::npos) << code;
    EXPECT_NE(code.find("int a = 1;"), std::string::npos) << code;
    EXPECT_NE(code.find("std::ifstream in(path);"), std::string::npos) << code;
}

TEST(ContentAccessScanTest, OnlyTheContentLocatorOpensContentFiles) {
    const fs::path root = TW_SOURCE_DIR;
    std::vector<std::string> findings;
    std::size_t scanned = 0;
    for (const char* folder : kScannedFolders) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << root / folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            ++scanned;
            const std::string name = fs::relative(entry.path(), root).generic_string();
            if (kAllowed.count(name) != 0) continue;
            const std::string code = CodeOnly(ReadFile(entry.path()));
            for (const char* opener : kFileOpeners) {
                if (code.find(opener) != std::string::npos) findings.push_back(name + ": " + opener);
            }
        }
    }
    EXPECT_GT(scanned, 100u);
    std::sort(findings.begin(), findings.end());
    std::string list;
    for (const std::string& f : findings) list += "\n  " + f;
    EXPECT_TRUE(findings.empty())
        << "These sources open files themselves; content goes through engine::ContentLocator (a phone "
           "reads it from the app package). Only data-folder code and a tool's command-line paths may "
           "be added to kAllowed:"
        << list;
}

}  // namespace
