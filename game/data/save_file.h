#pragma once
// The save file on disk. Writing never loses a career: the text goes to a
// temporary file in the same folder, is flushed to the disk, and is renamed
// over the old file, whose last good version is kept as "<name>.bak". A file
// that cannot be read or is no JSON object is set aside under a new name
// (never overwritten, never deleted) and the backup is used in its place.
// The save name always holds a file while that happens: the set-aside copy is
// a second name for the bad file, and the backup's text is renamed over it, so
// a program killed half-way finds either the bad file again or the restored one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orv/value.h"

namespace orvanta {

// The steps of a save that can fail; tests make one of them fail on purpose.
enum class SaveStep { OpenTemp, WriteTemp, SyncTemp, Backup, Rename };

// Moments at which a killed program leaves the files half-way changed.
enum class SavePoint {
    AsideKept,     // a bad file has its set-aside name; the good text is not yet in place
    FileReplaced,  // the new file is in place; the previous one is not yet the backup
};

// Saves nest two levels deep; text nested deeper than this is no save.
inline constexpr int kMaxSaveDepth = 32;

class SaveFile {
public:
    explicit SaveFile(std::string path = {});

    const std::string& path() const { return path_; }
    void set_path(std::string path);
    std::string backup_path() const { return path_ + ".bak"; }
    std::string temp_path() const { return path_ + ".tmp"; }

    enum class LoadStatus {
        Missing,        // no file: a new career
        Loaded,         // the file was read
        FromBackup,     // the file was set aside; the backup was read and put in its place
        NothingUsable,  // the file was set aside and there is no usable backup: a new career
    };
    struct LoadResult {
        LoadStatus status = LoadStatus::Missing;
        orv::Value data;                     // a JSON object when Loaded or FromBackup
        std::vector<std::string> set_aside;  // names given to files that were set aside
    };
    LoadResult load();

    // Writes the text (a line break is added) safely; false, with a log line,
    // when the old file had to stay as it was.
    bool save(const std::string& json_line);

    // Removes the save file: a readable career is kept as the backup, anything
    // else is set aside. False when the file is still there.
    bool remove();

    // Modification time of the save file (Unix seconds), if it exists.
    std::optional<int64_t> modified_time() const;

    // Tests: a step for which this returns true fails as a disk error would.
    void set_fault(std::function<bool(SaveStep)> fault) { fault_ = std::move(fault); }
    // Tests: called at each SavePoint; a test throws from it to stop the work
    // there, leaving the files as a program killed at that moment would.
    void set_interrupt(std::function<void(SavePoint)> hook) { interrupt_ = std::move(hook); }

    // Reads a file's text and checks it holds a JSON object.
    static std::optional<orv::Value> read_object(const std::string& path, std::string* error);
    // Parses save text: a JSON object nested no deeper than kMaxSaveDepth.
    static std::optional<orv::Value> parse_object(const std::string& text, std::string* error);

private:
    struct Identity {
        uint64_t dev = 0, ino = 0;
        int64_t size = -1, mtime_ns = 0;
        bool operator==(const Identity&) const = default;
    };
    static std::optional<Identity> identity_of(const std::string& path);
    bool fails(SaveStep s) const { return fault_ && fault_(s); }
    // Is the file now at `path_` a save we know or can read?
    bool current_file_is_good();
    // Gives a bad file a set-aside name. A regular file keeps its own name as
    // well (a hard link, or a copy where links are not possible), so the
    // caller replaces or removes it; anything else is renamed away.
    struct Aside {
        std::string name;
        bool still_in_place = false;
    };
    std::optional<Aside> set_aside(const std::string& file, const std::string& reason);
    // A save stopped between its two renames left the previous file staged
    // as the next backup: it becomes the backup now.
    void finish_interrupted_save();
    // Puts `text` in place of the file at `path_` in one rename.
    bool replace_with(const std::string& text);
    void reached(SavePoint p) const {
        if (interrupt_) interrupt_(p);
    }
    // Gives the current file a second name, "<backup>.tmp", for the backup to come.
    bool stage_backup();
    bool write_temp(const std::string& text);

    std::string path_;
    std::optional<Identity> known_good_;  // the file as last written or read by us
    std::function<bool(SaveStep)> fault_;
    std::function<void(SavePoint)> interrupt_;
};

}  // namespace orvanta
