// Content roots: discovery next to the binary, resolving with override order
// and optional extensions, merged folder listings, and refused paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "orv/content.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Two roots: "gen" (generated, searched first) and "src" (hand-written).
class ContentTwoRoots : public ::testing::Test {
protected:
    // The same name holds different text in each root, so the text read back shows which root
    // answered. The hidden entries, the extensionless "data" beside "data.json" and the folder
    // named "folder.json" each serve one rule tested below.
    void SetUp() override {
        tmp_.write("gen/Scenes/Start.scene.json", "gen start");
        tmp_.write("src/Scenes/Start.scene.json", "src start");
        tmp_.write("src/Scenes/Menu.scene.json", "src menu");
        tmp_.write("gen/Scenes/.cache", "hidden");
        tmp_.write("src/Scenes/.git/HEAD", "hidden folder");
        tmp_.write("src/Scenes/Sub/x.txt", "x");
        tmp_.write("gen/Scenes/Sub/y.txt", "y");
        tmp_.write("gen/Data/data", "no extension");
        tmp_.write("gen/Data/data.json", "with extension");
        tmp_.write("src/Data/a..b", "dots inside a name");
        tmp_.write("src/Logo.png", "png");
        fs::create_directories(tmp_ / "src/Data/folder.json");
        // The order given is the search order, so "gen" overrides "src". The first root ends in a
        // slash on purpose: the paths expected below have a single slash after it.
        content_.set_roots({tmp_.str() + "/gen/", tmp_.str() + "/src"});
    }
    // Plain joining, not a filesystem path, since results are compared as strings: "./Logo.png" is
    // expected back as "src/./Logo.png", dot included.
    std::string at(const std::string& rel) const { return tmp_.str() + "/" + rel; }

    orvtest::TempDir tmp_;
    orv::Content content_;
};

TEST_F(ContentTwoRoots, ResolveTable) {
    struct Case {
        const char* rel;
        std::vector<std::string> exts;
        std::optional<std::string> expected;  // relative to the temp folder
    };
    // The path as written is tried before the extensions: "Data/data" finds the bare file although
    // "data.json" exists too. "Data/folder" with ".json" does name something on disk, but a folder
    // doesn't count.
    const std::vector<Case> cases = {
        {"Scenes/Start.scene.json", {}, "gen/Scenes/Start.scene.json"},  // the first root overrides
        {"Scenes/Start", {".scene.json"}, "gen/Scenes/Start.scene.json"},
        {"Scenes/Menu", {".scene.json"}, "src/Scenes/Menu.scene.json"},  // only in the second root
        {"Scenes/Menu", {"scene.json"}, "src/Scenes/Menu.scene.json"},   // extension without its dot
        {"Scenes/Menu", {}, std::nullopt},
        {"Logo", {".jpg", ".png"}, "src/Logo.png"},  // tried in order
        {"Data/data", {".json"}, "gen/Data/data"},   // as written wins over an added extension
        {"Data/folder", {".json"}, std::nullopt},    // a folder is not a file
        {"Data/a..b", {}, "src/Data/a..b"},          // ".." inside a name is fine
        {"./Logo.png", {}, "src/./Logo.png"},
        {"Scenes/Nope", {".scene.json"}, std::nullopt},
        {"Scenes", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = content_.resolve(c.rel, c.exts);
        if (c.expected) {
            // Ends the test before the dereference below if nothing was found.
            ASSERT_TRUE(got.has_value()) << c.rel;
            EXPECT_EQ(*got, at(*c.expected)) << c.rel;
        } else {
            EXPECT_FALSE(got.has_value()) << c.rel << " -> " << got.value_or("");
        }
    }
}

// The check is on the path's parts, not on where it would end up: "Scenes/.." would stay inside
// the root and is refused all the same, while the "a..b" of the table above passes because its
// dots belong to a name.
TEST_F(ContentTwoRoots, PathsThatCouldLeaveTheRootsAreRefused) {
    // Each of these names a real file if taken literally.
    tmp_.write("secret.txt", "outside");
    // Covers parent steps at the start, middle and end, an absolute path to a file that really
    // lies in a root, backslashes as separators, and the empty path.
    const std::string refused[] = {"../secret.txt",
                                   "Scenes/../../secret.txt",
                                   "Scenes/..",
                                   "..",
                                   at("gen/Scenes/Start.scene.json"),
                                   "Scenes\\..\\..\\secret.txt",
                                   ""};
    for (const auto& rel : refused) {
        // One capture per path, so a line logged for an earlier path can't count for this one.
        orvtest::LogCapture log;
        EXPECT_FALSE(content_.resolve(rel, {".txt"}).has_value()) << rel;
        EXPECT_FALSE(content_.read_text(rel).has_value()) << rel;
        EXPECT_GE(log.lines().size(), 1u) << rel;
    }
    orvtest::LogCapture log;
    EXPECT_TRUE(content_.list_dir("../gen").empty());
    EXPECT_TRUE(log.contains("../gen"));
    EXPECT_FALSE(content_.dir_exists(".."));
}

TEST_F(ContentTwoRoots, ListDirMergesSortsAndSkipsHiddenEntries) {
    // "Start.scene.json" lies in both roots but is listed once, and the names starting with a dot
    // are left out.
    EXPECT_EQ(content_.list_dir("Scenes"),
              (std::vector<std::string>{"Menu.scene.json", "Start.scene.json", "Sub"}));
    // The second argument keeps folders only.
    EXPECT_EQ(content_.list_dir("Scenes", true), (std::vector<std::string>{"Sub"}));
    // x comes from "src" and y from "gen", so the list follows the names and not the order of the
    // roots.
    EXPECT_EQ(content_.list_dir("Scenes/Sub"), (std::vector<std::string>{"x.txt", "y.txt"}));
    // Here the empty path means the roots themselves, although resolve refuses it.
    EXPECT_EQ(content_.list_dir(""), (std::vector<std::string>{"Data", "Logo.png", "Scenes"}));
    EXPECT_TRUE(content_.list_dir("Missing").empty());
    EXPECT_TRUE(content_.list_dir("Logo.png").empty()) << "a file is not a folder";
    EXPECT_TRUE(content_.dir_exists("Scenes/Sub"));
    EXPECT_FALSE(content_.dir_exists("Logo.png"));
}

TEST_F(ContentTwoRoots, ReadTextReadsTheResolvedFile) {
    EXPECT_EQ(content_.read_text("Scenes/Start", {".scene.json"}), "gen start");
    EXPECT_EQ(content_.read_text("Scenes/Menu.scene.json"), "src menu");
    EXPECT_EQ(content_.read_text("Scenes/Missing"), std::nullopt);
}

// Starts without roots; each test lays out its own folders around a pretend binary and then calls
// discover.
class ContentDiscover : public ::testing::Test {
protected:
    orvtest::TempDir tmp_;
    orv::Content content_;
};

TEST_F(ContentDiscover, ReadsTheRootsFileNextToTheBinary) {
    // An empty file is enough, as discover is handed the path and needn't run it.
    tmp_.write("bin/orvanta", "");
    fs::create_directories(tmp_ / "gen");
    fs::create_directories(tmp_ / "src content");
    fs::create_directories(tmp_ / "bin/local");
    // The roots file is untidy on purpose: blank lines, a Windows line end, and spaces around a
    // path that also has one inside. The outer spaces go and the inner one stays. "local" is
    // relative and is taken from the folder of the binary, giving bin/local.
    tmp_.write("bin/orvanta-content.txt", "\n" + tmp_.str() + "/gen\r\n\n  " + tmp_.str() +
                                              "/src content  \nlocal\n" + tmp_.str() + "/missing\n");
    orvtest::LogCapture log;
    ASSERT_TRUE(content_.discover(tmp_.str() + "/bin/orvanta"));
    // The roots keep the order of the file, which matters because the first one overrides the
    // rest. The missing folder is dropped without making discover fail.
    EXPECT_EQ(content_.roots(), (std::vector<std::string>{tmp_.str() + "/gen", tmp_.str() + "/src content",
                                                          tmp_.str() + "/bin/local"}));
    EXPECT_TRUE(log.contains("missing")) << "a root that does not exist is reported";
}

// With no roots file beside the binary, the folder named "content" there becomes the single root.
TEST_F(ContentDiscover, FallsBackToAContentFolderNextToTheBinary) {
    tmp_.write("bin/orvanta", "");
    fs::create_directories(tmp_ / "bin/content");
    ASSERT_TRUE(content_.discover(tmp_.str() + "/bin/orvanta"));
    EXPECT_EQ(content_.roots(), (std::vector<std::string>{tmp_.str() + "/bin/content"}));
}

TEST_F(ContentDiscover, NeverUsesTheCurrentDirectory) {
    tmp_.write("bin/orvanta", "");
    fs::create_directories(tmp_ / "cwd/content");
    // The working directory gets both things discover looks for, a roots file and a content
    // folder, while the binary's own folder has neither; a root found here could come only from
    // the working directory.
    tmp_.write("cwd/orvanta-content.txt", tmp_.str() + "/cwd/content\n");
    const fs::path old = fs::current_path();
    fs::current_path(tmp_ / "cwd");
    orvtest::LogCapture log;
    const bool found = content_.discover(tmp_.str() + "/bin/orvanta");
    // The working directory belongs to the whole process, so it is put back before the checks and
    // the tests that follow.
    fs::current_path(old);
    EXPECT_FALSE(found);
    EXPECT_TRUE(content_.roots().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(ContentExecutable, PathIsTheRunningTestBinary) {
    const std::string exe = orv::executable_path();
    // Tied to the name of the test program; renaming that target means changing this line too.
    EXPECT_EQ(fs::path(exe).filename(), "orv_unit_tests");
    EXPECT_TRUE(fs::is_regular_file(exe));
    // The build writes the roots file next to every test binary.
    orv::Content c;
    ASSERT_TRUE(c.discover(exe));
    ASSERT_FALSE(c.roots().empty());
    // Shows that the roots found lead to real content, not just to folders that exist.
    EXPECT_TRUE(c.resolve("input_map", {".json"}).has_value());
}

}  // namespace
