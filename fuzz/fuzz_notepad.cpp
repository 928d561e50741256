// The developer notepad's task file, which sits in the user data folder and
// can be edited by hand: its text through the file's parse and the reading of
// its entries. What is read must keep the notepad's promise (texts within
// their length, a status of open or done) and write back to the same tasks.
#include "fuzz_support.h"
#include "game/data/json_text.h"
#include "game/data/save_file.h"
#include "game/dev/rules/notepad_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvfuzz::quiet_log();
    using namespace orvanta;
    std::string error;
    auto parsed = SaveFile::parse_object(orvfuzz::text_of(data, size), &error);
    if (!parsed) return 0;
    const std::vector<TaskEntry> tasks = tasks_from(*parsed);
    orv::Value list = orv::Value::array();
    for (const TaskEntry& t : tasks) {
        if (t.TASK.size() > kTaskMaxLength * 4) orvfuzz::broken("a task text past its length");
        if (t.STATUS != kTaskOpen && t.STATUS != kTaskDone) orvfuzz::broken("a status that is neither");
        list.push_back({{"ID", t.ID}, {"TASK", t.TASK}, {"STATUS", t.STATUS}});
    }
    orv::Value doc = orv::Value::object();
    doc[std::string(kNotepadListKey)] = std::move(list);
    auto again = SaveFile::parse_object(to_json_line(doc), &error);
    if (!again) orvfuzz::broken("the written list does not parse again");
    if (tasks_from(*again) != tasks) orvfuzz::broken("the written list reads back other tasks");
    return 0;
}
