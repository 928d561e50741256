// The developer notepad without nodes: its commands, their echoes and the
// list they leave in the notepad's own task file.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/dev/rules/notepad_rules.h"
#include "test_support.h"

namespace {

using orvanta::TaskEntry;

// Records what the notepad shows: the text since the last clear, and each
// run with the colour it was written in.
class Record : public orvanta::NotepadDisplay {
public:
    void clear() override {
        text.clear();
        runs.clear();
        ++clears;
    }
    void set_colour(std::string_view hex) override { colour = hex; }
    void add(std::string_view t) override {
        text += t;
        runs.emplace_back(colour, t);
    }
    std::string text, colour = orvanta::kNoteHeader;        // the notepad's colour at set-up
    std::vector<std::pair<std::string, std::string>> runs;  // colour, text
    int clears = 0;
};

const std::string kHeader = "Taskrill v0.01 \nHollowfen Games | 11.23.2021 :";

class Notepad : public ::testing::Test {
protected:
    std::string path() const { return dir.str() + "/" + orvanta::kTaskFileName; }
    std::vector<TaskEntry> stored() const {
        orvanta::TaskStore s(path());
        s.load();
        return s.tasks();
    }
    void run(const std::string& line) {
        orvanta::TaskStore store(path());  // the notepad keeps no list between commands
        orvanta::run_notepad_command(line, store, out);
    }
    orvtest::TempDir dir;
    Record out;
};

TEST_F(Notepad, CommandsChangeTheStoredListAndEchoAsTyped) {
    struct Case {
        std::vector<std::string> lines;  // typed in turn on an empty list
        std::string shown;               // the display's text since its last clear
        std::vector<TaskEntry> tasks;    // the stored list afterwards
    };
    const Case cases[] = {
        {{"add buy fuel"}, "\nbuy fuel added", {{0, "buy fuel", " "}}},
        // Several words in one line run in the fixed order.
        {{"add fix list"}, kHeader + "\n\n1 | fix list | \t\t \n", {{0, "fix list", " "}}},
        {{"add clear the desk"}, kHeader, {{0, "clear the desk", " "}}},
        {{"add a", "add b", "add c", "remove 1"},
         "\na added\nb added\nc added\nLine 1 removed",
         {{1, "b", " "}, {2, "c", " "}}},
        {{"add a", "add b", "ok 2"}, "\na added\nb added\nLine 2 OK", {{0, "a", " "}, {1, "b", "OK"}}},
        {{"add a", "add b", "ok 2", "still 2"},
         "\na added\nb added\nLine 2 OK\nLine 2 OK removed",
         {{0, "a", " "}, {1, "b", " "}}},
        {{"add a", "ok 1", "list"}, kHeader + "\n\n1 | a | \t\tOK\n", {{0, "a", "OK"}}},
        // The echo repeats the argument as typed; the number is read from its digits.
        {{"add a", "add b", "ok #2!"}, "\na added\nb added\nLine #2! OK", {{0, "a", " "}, {1, "b", "OK"}}},
        // Line numbers outside the list change nothing (line 0 is what a
        // number without digits reads as).
        {{"add a", "remove 2"}, "\na added\nLine 2 not found", {{0, "a", " "}}},
        {{"add a", "ok zero"}, "\na added\nLine zero not found", {{0, "a", " "}}},
        {{"add a", "still -1"}, "\na added\nLine -1 not found", {{0, "a", " "}}},
        {{"add a", "remove 99999999999999999999999"},
         "\na added\nLine 99999999999999999999999 not found",
         {{0, "a", " "}}},
        // No command word: nothing shown, nothing stored.
        {{"buy fuel"}, "", {}},
        {{""}, "", {}},
        // Case counts.
        {{"ADD fuel"}, "", {}},
        // A task text is at most 250 characters.
        {{"add " + std::string(300, 'x')},
         "\n" + std::string(250, 'x') + " added",
         {{0, std::string(250, 'x'), " "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        std::filesystem::remove(path());
        out = Record();
        for (const std::string& line : c.lines) run(line);
        EXPECT_EQ(out.text, c.shown);
        EXPECT_EQ(stored(), c.tasks);
    }
}

TEST_F(Notepad, EchoesAndListLinesTakeTheirColours) {
    run("add buy fuel");
    run("ok 1");
    const std::vector<std::pair<std::string, std::string>> echoes = {
        {"#8ec07c", "\n"}, {"#8ec07c", "buy fuel"}, {"#fabd2f", " added"},
        {"#fabd2f", "\n"}, {"#8ec07c", "Line 1"},   {"#fabd2f", " OK"},
    };
    EXPECT_EQ(out.runs, echoes);
    run("list");
    EXPECT_EQ(out.clears, 1);
    const std::vector<std::pair<std::string, std::string>> list = {
        {"#8ec07c", kHeader},           {"#fabd2f", "\n\n"}, {"#fabd2f", "1 | "},
        {"#ebdbb2", "buy fuel | \t\t"}, {"#d65d0e", "OK"},   {"#d65d0e", "\n"},
    };
    EXPECT_EQ(out.runs, list);
    run("clear");
    EXPECT_EQ(out.text, kHeader);
    EXPECT_EQ(out.colour, "#fabd2f");
}

TEST_F(Notepad, ArgumentsAndLineNumbers) {
    EXPECT_EQ(orvanta::notepad_argument("add buy fuel", 4), "buy fuel");
    EXPECT_EQ(orvanta::notepad_argument("add", 4), "");
    EXPECT_EQ(orvanta::notepad_argument("ok 3", 3), "3");
    // Characters, not bytes: "é" is one character.
    EXPECT_EQ(orvanta::notepad_argument("add \xc3\xa9t\xc3\xa9", 4), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(orvanta::notepad_argument("add " + std::string(260, 'y'), 4).size(), 250u);
    struct Num {
        const char* text;
        std::optional<int64_t> n;
    };
    for (const Num& c : {Num{"3", 3}, Num{" 12 ", 12}, Num{"abc", 0}, Num{"", 0}, Num{"x7y8", 7},
                         Num{"-2", -2}, Num{"99999999999999999999", std::nullopt}})
        EXPECT_EQ(orvanta::notepad_line_number(c.text), c.n) << c.text;
}

TEST_F(Notepad, StoreKeepsItsOwnFileAndSetsABadOneAside) {
    run("add one");
    run("add two");
    // Another store on the same file reads the list back.
    EXPECT_EQ(stored(), (std::vector<TaskEntry>{{0, "one", " "}, {1, "two", " "}}));
    // A file that is no task list is kept aside, and the list before the
    // last change (the file's backup) takes its place.
    dir.write(orvanta::kTaskFileName, "not json");
    EXPECT_EQ(stored(), (std::vector<TaskEntry>{{0, "one", " "}}));
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(dir.str()))
        kept = kept || (e.path().filename() != orvanta::kTaskFileName &&
                        dir.read(e.path().filename().string()) == "not json");
    EXPECT_TRUE(kept);
    // Entries of the wrong shape are left out; an unknown status reads as open.
    dir.write(orvanta::kTaskFileName,
              R"({"tasks": [{"ID": 4, "TASK": "kept", "STATUS": "??"}, {"ID": "x", "TASK": "no"}, 7]})");
    EXPECT_EQ(stored(), (std::vector<TaskEntry>{{4, "kept", " "}}));
}

}  // namespace
