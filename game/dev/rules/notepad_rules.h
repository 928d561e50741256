#pragma once
// Taskrill, the developer's to-do notepad, without nodes: the task store (a
// small JSON file of its own in the user data folder, apart from the career
// save) and the one-line commands with what they echo on the display.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/save_file.h"

namespace orvanta {

inline constexpr size_t kTaskMaxLength = 250;  // characters of a task text or an argument
inline constexpr const char* kTaskOpen = " ";
inline constexpr const char* kTaskDone = "OK";
inline constexpr const char* kNotepadListKey = "tasks";  // the task file's one key
inline constexpr const char* kTaskFileName = "taskrill.json";

struct TaskEntry {
    int64_t ID = 0;  // the list's size when it was added; never renumbered
    std::string TASK;
    std::string STATUS = kTaskOpen;
    bool operator==(const TaskEntry&) const = default;
};

// The tasks of a stored document ({"<list key>": [{"ID", "TASK", "STATUS"}, ...]}):
// entries of the wrong shape are left out, texts cut to kTaskMaxLength, any
// status but done read as open.
std::vector<TaskEntry> tasks_from(const orv::Value& doc);

// The notepad's store. load() reads the stored list (empty when nothing is
// stored yet); save() writes the list as it stands. The file is written
// safely (temporary file and rename) and a bad one is set aside, never lost.
class TaskStore {
public:
    explicit TaskStore(std::string path) : file_(std::move(path)) {}
    const std::string& path() const { return file_.path(); }
    void load();
    bool save();
    std::vector<TaskEntry>& tasks() { return tasks_; }
    const std::vector<TaskEntry>& tasks() const { return tasks_; }

private:
    SaveFile file_;
    std::vector<TaskEntry> tasks_;
};

// Where the echoes go: the list display of the scene, or a test's record.
class NotepadDisplay {
public:
    virtual ~NotepadDisplay() = default;
    virtual void clear() = 0;
    virtual void set_colour(std::string_view hex) = 0;
    // Appends plain text in the colour last chosen (never read as markup).
    virtual void add(std::string_view text) = 0;
};

inline constexpr const char* kNoteHeader = "#8ec07c";  // header, echoed texts and line references
inline constexpr const char* kNoteEcho = "#fabd2f";    // line numbers and echo words
inline constexpr const char* kNoteTask = "#ebdbb2";    // task texts in the list
inline constexpr const char* kNoteStatus = "#d65d0e";  // status texts

// Empties the display and writes the header; the colour is then kNoteEcho.
void notepad_header(NotepadDisplay& out);

// The argument of a command word: the line from character `from` on (0-based),
// at most kTaskMaxLength characters; empty when the line is shorter.
std::string notepad_argument(std::string_view line, size_t from);

// The line number an argument names: the first run of digits (a minus sign
// right before it counts), 0 when it holds none; nullopt when it is too
// large to be any line.
std::optional<int64_t> notepad_line_number(std::string_view argument);

// Runs every command word found in the command line, in the fixed order add,
// clear, list, remove, ok, still. Each command that reads or changes the list
// loads it first; those that change it save it. Line numbers outside the
// list are echoed as not found and change nothing.
void run_notepad_command(std::string_view line, TaskStore& store, NotepadDisplay& out);

}  // namespace orvanta
