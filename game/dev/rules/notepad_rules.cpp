/*
 * Turns one typed line into changes to the task file and echoes on a display. run_notepad_command
 * looks for its command words in the line, cuts out an argument by character position and acts on
 * the list held by the TaskStore. Words that need the list load it first and those that change it
 * save it afterwards, so the file carries the tasks from one command to the next. Text lengths are
 * counted in code points, not bytes.
 */
#include "game/dev/rules/notepad_rules.h"

#include <limits>

#include "orv/render/utf8.h"

namespace orvanta {

namespace {

// The byte offset after the first `n` code points of `text` (its size when shorter).
size_t after_chars(std::string_view text, size_t n) {
    // Stepping by whole code points keeps a cut from splitting a multi-byte UTF-8 character.
    size_t pos = 0;
    for (size_t count = 0; pos < text.size() && count < n; ++count) orv::utf8_next(text, pos);
    return pos;
}

std::string first_chars(std::string_view text, size_t n) {
    return std::string(text.substr(0, after_chars(text, n)));
}

}  // namespace

std::vector<TaskEntry> tasks_from(const orv::Value& doc) {
    std::vector<TaskEntry> out;
    if (!doc.is_object()) return out;
    auto it = doc.find(kNotepadListKey);
    if (it == doc.end() || !it->is_array()) return out;
    for (const orv::Value& e : *it) {
        // A hand-edited file: entries of the wrong shape are left out.
        if (!e.is_object()) continue;
        auto id = e.find("ID"), task = e.find("TASK"), status = e.find("STATUS");
        if (id == e.end() || !id->is_number_integer() || task == e.end() || !task->is_string()) continue;
        TaskEntry t;
        t.ID = id->get<int64_t>();
        t.TASK = first_chars(task->get<std::string>(), kTaskMaxLength);
        t.STATUS = status != e.end() && status->is_string() && status->get<std::string>() == kTaskDone
                       ? kTaskDone
                       : kTaskOpen;
        out.push_back(std::move(t));
    }
    return out;
}

void TaskStore::load() {
    // Emptied first, so any result other than a loaded file or its backup leaves an empty list,
    // not the previous one.
    tasks_.clear();
    SaveFile::LoadResult r = file_.load();
    if (r.status != SaveFile::LoadStatus::Loaded && r.status != SaveFile::LoadStatus::FromBackup) return;
    tasks_ = tasks_from(r.data);
}

bool TaskStore::save() {
    orv::Value list = orv::Value::array();
    for (const TaskEntry& t : tasks_) list.push_back({{"ID", t.ID}, {"TASK", t.TASK}, {"STATUS", t.STATUS}});
    orv::Value doc = orv::Value::object();
    doc[kNotepadListKey] = std::move(list);
    return file_.save(doc.dump());
}

void notepad_header(NotepadDisplay& out) {
    out.clear();
    out.set_colour(kNoteHeader);
    out.add("Taskrill v0.01 \nHollowfen Games | 11.23.2021 :");
    out.set_colour(kNoteEcho);
}

std::string notepad_argument(std::string_view line, size_t from) {
    // With from = 4, "add Buy milk" gives "Buy milk".
    const size_t start = after_chars(line, from);
    return first_chars(line.substr(start), kTaskMaxLength);
}

// "7 and 8" gives 7, "-2" gives -2 and "abc" gives 0. Lines count from 1, so both -2 and 0 fail
// the caller's range check.
std::optional<int64_t> notepad_line_number(std::string_view argument) {
    size_t i = 0;
    while (i < argument.size() && (argument[i] < '0' || argument[i] > '9')) ++i;
    if (i == argument.size()) return 0;
    const bool negative = i > 0 && argument[i - 1] == '-';
    int64_t n = 0;
    for (; i < argument.size() && argument[i] >= '0' && argument[i] <= '9'; ++i) {
        // The limit leaves room for one more digit up to 9, so the multiplication and addition on
        // the next line cannot overflow.
        if (n > (std::numeric_limits<int64_t>::max() - 9) / 10) return std::nullopt;
        n = n * 10 + (argument[i] - '0');
    }
    return negative ? -n : n;
}

namespace {

enum class Word { Add, Clear, List, Remove, Ok, Still };
struct CommandWord {
    Word word;
    const char* text;
    size_t argument_from;  // 0-based character where the argument starts
};
// The table's order is the order of execution. Where an argument is used, its offset is the word's
// length plus one space, counted from the start of the line and not from where the word was found;
// clear and list ignore theirs.
constexpr CommandWord kWords[] = {
    {Word::Add, "add", 4},       {Word::Clear, "clear", 0}, {Word::List, "list", 0},
    {Word::Remove, "remove", 7}, {Word::Ok, "ok", 3},       {Word::Still, "still", 6},
};

void echo_line(NotepadDisplay& out, const std::string& argument, std::string_view what) {
    out.add("\n");
    out.set_colour(kNoteHeader);
    out.add("Line " + argument);
    out.set_colour(kNoteEcho);
    out.add(what);
}

void show_list(NotepadDisplay& out, const std::vector<TaskEntry>& tasks) {
    notepad_header(out);
    out.add("\n\n");
    for (size_t i = 0; i < tasks.size(); ++i) {
        out.set_colour(kNoteEcho);
        out.add(std::to_string(i + 1) + " | ");
        out.set_colour(kNoteTask);
        out.add(tasks[i].TASK + " | \t\t");
        out.set_colour(kNoteStatus);
        out.add(tasks[i].STATUS);
        out.add("\n");
    }
}

}  // namespace

void run_notepad_command(std::string_view line, TaskStore& store, NotepadDisplay& out) {
    for (const CommandWord& w : kWords) {
        // A word counts anywhere in the line, and the breaks below leave only the switch, so
        // "clear list" runs both.
        if (line.find(w.text) == std::string_view::npos) continue;
        const std::string arg = notepad_argument(line, w.argument_from);
        switch (w.word) {
            case Word::Add: {
                store.load();
                // The size is read before the push, so the first task gets ID 0. Commands find
                // tasks by position, not by this ID.
                store.tasks().push_back({static_cast<int64_t>(store.tasks().size()), arg, kTaskOpen});
                store.save();
                out.add("\n");
                out.set_colour(kNoteHeader);
                out.add(arg);
                out.set_colour(kNoteEcho);
                out.add(" added");
                break;
            }
            case Word::Clear:
                notepad_header(out);
                break;
            case Word::List:
                store.load();
                show_list(out, store.tasks());
                break;
            case Word::Remove:
            case Word::Ok:
            case Word::Still: {
                store.load();
                const std::optional<int64_t> n = notepad_line_number(arg);
                std::vector<TaskEntry>& tasks = store.tasks();
                if (!n || *n < 1 || *n > static_cast<int64_t>(tasks.size())) {
                    echo_line(out, arg, " not found");
                    break;
                }
                // "remove 2" erases index 1; the tasks after it then move up one line, so numbers
                // listed earlier no longer fit them.
                const size_t at = static_cast<size_t>(*n - 1);
                if (w.word == Word::Remove)
                    tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(at));
                else
                    tasks[at].STATUS = w.word == Word::Ok ? kTaskDone : kTaskOpen;
                store.save();
                echo_line(out, arg,
                          w.word == Word::Remove ? " removed"
                          : w.word == Word::Ok   ? " OK"
                                                 : " OK removed");
                break;
            }
        }
    }
}

}  // namespace orvanta
