// OS services: platform names, the user data folder, file times, UTC calendar
// fields, web links and the window fallbacks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "orv/os.h"
#include "test_support.h"

namespace {

using orv::OS;

// Restores the shared OS object after each test.
class OSTest : public ::testing::Test {
protected:
    // Each test gets its own fixture object and so its own TempDir. The old profile is read before
    // a test can change it, and the user data folder is pointed into the temporary folder so that
    // a test's files don't land in the real one.
    void SetUp() override {
        saved_profile_ = orv::os().profile();
        orv::os().set_user_data_dir(tmp_.str() + "/user");
    }
    // Runs even when the test body left early on a failed ASSERT. The opener and the window hooks
    // must go here because tests install lambdas that capture their local variables by reference,
    // and a later call through them would read variables that no longer exist.
    void TearDown() override {
        orv::os().set_profile(saved_profile_);
        orv::os().set_url_opener(nullptr);
        orv::os().set_window_hooks({});
        orv::os().set_user_data_dir(tmp_.str() + "/user");
    }
    orvtest::TempDir tmp_;
    orv::PlatformProfile saved_profile_;
};

TEST_F(OSTest, NameFollowsTheProfile) {
    struct Case {
        orv::Platform platform;
        const char* name;
        bool phone;
    };
    for (const Case& c :
         {Case{orv::Platform::Desktop, "Linux", false}, Case{orv::Platform::Android, "Android", true},
          Case{orv::Platform::IOS, "iOS", true}}) {
        orv::PlatformProfile p;
        p.platform = c.platform;
        // A value unrelated to the platform, read back below to show that set_profile keeps the
        // rest of the profile too.
        p.dpi = 320;
        orv::os().set_profile(p);
        EXPECT_EQ(orv::os().os_name(), c.name);
        EXPECT_EQ(orv::os().is_phone(), c.phone);
        EXPECT_EQ(orv::os().profile().dpi, 320);
    }
}

struct UserPathCase {
    const char* name;
    bool accepted;
};

// GoogleTest finds this overload by argument type and uses it in failure messages. The quotes keep
// the empty name visible.
void PrintTo(const UserPathCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class OSUserPath : public OSTest, public ::testing::WithParamInterface<UserPathCase> {};

// An accepted name yields the folder, a slash and the name, with nothing logged. A refused name
// yields an empty string and exactly one log line, so a caller must check for empty before opening
// the path.
TEST_P(OSUserPath, OnlyPlainFileNamesStayInTheFolder) {
    const auto& c = GetParam();
    orvtest::LogCapture log;
    const std::string p = orv::os().user_path(c.name);
    if (c.accepted) {
        EXPECT_EQ(p, tmp_.str() + "/user/" + c.name);
        EXPECT_TRUE(log.lines().empty());
    } else {
        EXPECT_EQ(p, "");
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// Dots alone don't disqualify a name: ".backup" and "a..b" pass, and only the whole names "." and
// ".." are refused. Both kinds of slash are refused wherever they stand, although a backslash is a
// legal file name character on Linux.
INSTANTIATE_TEST_SUITE_P(
    OS, OSUserPath,
    ::testing::Values(UserPathCase{"Orvanta_data.json", true}, UserPathCase{".backup", true},
                      UserPathCase{"a..b", true}, UserPathCase{"", false}, UserPathCase{".", false},
                      UserPathCase{"..", false}, UserPathCase{"../Orvanta_data.json", false},
                      UserPathCase{"/etc/passwd", false}, UserPathCase{"sub/file", false},
                      UserPathCase{"sub\\file", false}, UserPathCase{"..\\up", false}));

// Setting the folder only records the path; asking for it creates the folder with its missing
// parents. The trailing slash given to the setter is absent from the answer, so joining a file
// name with "/" gives no double slash.
TEST_F(OSTest, UserDataFolderIsCreatedOnFirstUse) {
    const std::string dir = tmp_.str() + "/deep/er/Orvanta";
    orv::os().set_user_data_dir(dir + "/");
    EXPECT_FALSE(std::filesystem::exists(dir));
    EXPECT_EQ(orv::os().user_data_dir(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

// The user data folder and the user cache folder follow their XDG variable,
// and without it (or with a relative one) their place under the home folder.
TEST_F(OSTest, DefaultUserFoldersFollowXdgVariables) {
    struct Folder {
        const char* variable;
        const char* under_home;
        // Member pointers let one loop body check both folders through their own setter and
        // getter.
        void (OS::*set)(const std::string&);
        std::string (OS::*get)();
    };
    const Folder folders[] = {
        {"XDG_DATA_HOME", "/.local/share/Orvanta", &OS::set_user_data_dir, &OS::user_data_dir},
        {"XDG_CACHE_HOME", "/.cache/Orvanta", &OS::set_user_cache_dir, &OS::user_cache_dir}};
    const char* home = std::getenv("HOME");
    // Copied because a later setenv may invalidate the pointer getenv returned. From then on the
    // pointer itself serves only to tell a variable that was unset from one that was set.
    const std::string saved_home = home ? home : "";
    for (const Folder& f : folders) {
        SCOPED_TRACE(f.variable);
        OS& os = orv::os();
        const char* old = std::getenv(f.variable);
        const std::string saved = old ? old : "";
        // The last argument, 1, replaces a value the session already has. An absolute value is
        // used as the parent, giving "xdg/Orvanta" under the temporary folder.
        setenv(f.variable, (tmp_.str() + "/xdg").c_str(), 1);
        (os.*f.set)("");
        EXPECT_EQ((os.*f.get)(), tmp_.str() + "/xdg/Orvanta");
        EXPECT_TRUE(std::filesystem::is_directory(tmp_.str() + "/xdg/Orvanta"));

        setenv(f.variable, "relative/dir", 1);
        // HOME must be redirected before the default folder is looked up again, since the getter
        // creates what it returns and would otherwise do so in the real home.
        setenv("HOME", (tmp_.str() + "/home").c_str(), 1);
        (os.*f.set)("");
        EXPECT_EQ((os.*f.get)(), tmp_.str() + "/home" + f.under_home);
        EXPECT_TRUE(std::filesystem::is_directory(tmp_.str() + "/home" + f.under_home));

        // The environment belongs to the whole process, so both variables are put back before the
        // next pass and later tests. An unset variable is removed again, not left as an empty one.
        if (old)
            setenv(f.variable, saved.c_str(), 1);
        else
            unsetenv(f.variable);
        if (home)
            setenv("HOME", saved_home.c_str(), 1);
        else
            unsetenv("HOME");
        (os.*f.set)("");
    }
}

TEST_F(OSTest, FileModifiedTimeIsUtcSeconds) {
    tmp_.write("save.json", "{}");
    const std::string path = (tmp_ / "save.json").string();
    // The first entry is the access time and the second the modification time, the one read back
    // below.
    struct timespec times[2] = {{1234567890, 0}, {1234567890, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(orv::os().file_modified_time(path), 1234567890);
    // No value, not 0, marks a file that can't be read, because 0 is itself a valid time: the
    // start of 1970.
    EXPECT_EQ(orv::os().file_modified_time(tmp_.str() + "/missing"), std::nullopt);
    EXPECT_EQ(orv::os().file_modified_time(""), std::nullopt);
}

TEST_F(OSTest, NowIsAPlausibleUnixTime) {
    const int64_t now = orv::os().unix_time_now();
    EXPECT_GT(now, 1700000000);  // after November 2023
    EXPECT_GE(orv::os().utc_now().year, 2023);
}

struct UtcCase {
    int64_t t;
    orv::DateTime expected;
};

void PrintTo(const UtcCase& c, std::ostream* os) { *os << c.t; }

// Needs nothing from OSTest, as the conversion is called without changing any setting of the
// shared object.
class OSUtc : public ::testing::TestWithParam<UtcCase> {};

TEST_P(OSUtc, CalendarFieldsMatchTheGregorianCalendar) {
    const auto& c = GetParam();
    const orv::DateTime d = orv::os().utc_from_unix(c.t);
    const auto& e = c.expected;
    EXPECT_EQ(d.year, e.year);
    EXPECT_EQ(d.month, e.month);
    EXPECT_EQ(d.day, e.day);
    EXPECT_EQ(d.hour, e.hour);
    EXPECT_EQ(d.minute, e.minute);
    EXPECT_EQ(d.second, e.second);
    EXPECT_EQ(d.weekday, e.weekday);
}

// Weekdays count from Sunday as 0, so Thursday 1 January 1970 is 4. Times before 1970 must round
// down to the day, not toward zero: -1 belongs to day -1 at second 86399, which is 23:59:59 on
// Wednesday, 3.
INSTANTIATE_TEST_SUITE_P(
    OS, OSUtc,
    ::testing::Values(UtcCase{0, {1970, 1, 1, 0, 0, 0, 4}},
                      UtcCase{951782400, {2000, 2, 29, 0, 0, 0, 2}},      // leap day, 400-year rule
                      UtcCase{1709251199, {2024, 2, 29, 23, 59, 59, 4}},  // last second of a leap day
                      UtcCase{946684799, {1999, 12, 31, 23, 59, 59, 5}},
                      UtcCase{4107564428, {2100, 3, 1, 6, 7, 8, 1}},    // 2100 is no leap year
                      UtcCase{2147483648, {2038, 1, 19, 3, 14, 8, 2}},  // past 32-bit time
                      UtcCase{-1, {1969, 12, 31, 23, 59, 59, 3}},
                      UtcCase{-2203934400, {1900, 2, 28, 12, 0, 0, 3}}));

TEST_F(OSTest, OpenUrlRefusesAnythingButWebLinks) {
    int calls = 0;
    orv::os().set_url_opener([&](const std::string&) {
        // Stays at 0 only if every refused link is stopped before the opener. Answering true also
        // means that a link let through would fail the check on open_url's result.
        ++calls;
        return true;
    });
    const char* refused[] = {"",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "ftp://example.com/file",
                             "mailto:pilot@example.com",
                             "http://",
                             "https:///no-host",
                             "http//example.com",
                             " https://example.com",
                             "https://example.com/a b",
                             "https://example.com/\nsecond line",
                             "-https://example.com"};
    for (const char* url : refused) {
        // A fresh capture for each link, so that the count of one line is that link's own.
        orvtest::LogCapture log;
        EXPECT_FALSE(orv::os().open_url(url)) << url;
        EXPECT_EQ(log.lines().size(), 1u) << url;
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(OSTest, OpenUrlPassesTheLinkAsOneArgument) {
    std::vector<std::string> seen;
    orv::os().set_url_opener([&](const std::string& url) {
        seen.push_back(url);
        return true;
    });
    // Characters a shell would act on must arrive unchanged, as must the capitals of a scheme that
    // is matched without regard to case. In the argument list the link is a single element after
    // the program name.
    const std::string tricky[] = {"https://example.com/watch?v=abc&t=10;echo$(id)|`x`'\"",
                                  "HTTP://EXAMPLE.COM/Manual", "http://localhost:8080/a%20b"};
    for (const auto& url : tricky) {
        EXPECT_TRUE(orv::os().open_url(url));
        EXPECT_EQ(seen.back(), url);
        EXPECT_EQ(OS::url_opener_argv(url), (std::vector<std::string>{"xdg-open", url}));
    }
    EXPECT_EQ(seen.size(), 3u);

    orv::os().set_url_opener([](const std::string&) { return false; });
    EXPECT_FALSE(orv::os().open_url("https://example.com")) << "the opener's failure is reported";
}

TEST_F(OSTest, WindowFallsBackToTheDesignSizeWithoutABackend) {
    orv::os().set_window_hooks({});
    // Zeros, so that the sizes checked below can only come from window_size.
    int w = 0, h = 0;
    orv::os().window_size(w, h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    orv::os().set_fullscreen(true);
    EXPECT_FALSE(orv::os().is_fullscreen());

    bool full = false;
    OS::WindowHooks hooks;
    hooks.get_size = [](int& ww, int& hh) {
        ww = 1280;
        hh = 720;
    };
    // Both fullscreen hooks share one flag, so the final true shows that the request reached the
    // first hook and the answer came from the second.
    hooks.set_fullscreen = [&](bool on) { full = on; };
    hooks.is_fullscreen = [&] { return full; };
    orv::os().set_window_hooks(hooks);
    orv::os().window_size(w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    orv::os().set_fullscreen(true);
    EXPECT_TRUE(orv::os().is_fullscreen());
}

}  // namespace
