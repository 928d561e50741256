#pragma once
// The save file on disk. Writing never loses a career: the text goes to a
// temporary file in the same folder, is flushed to the disk, and is renamed
// over the old file, whose last good version is kept as "<name>.bak". A file
// that cannot be read or is no JSON object is set aside under a new name
// (never overwritten, never deleted) and the backup is used in its place.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orv/value.h"

namespace orvanta {

// The steps of a save that can fail; tests make one of them fail on purpose.
enum class SaveStep { OpenTemp, WriteTemp, SyncTemp, Backup, Rename };

class SaveFile {
public:
    explicit SaveFile(std::string path = {});

    const std::string& path() const { return path_; }
    void set_path(std::string path);
    std::string backup_path() const { return path_ + ".bak"; }
    std::string temp_path() const { return path_ + ".tmp"; }

    enum class LoadStatus {
        Missing,         // no file: a new career
        Loaded,          // the file was read
        FromBackup,      // the file was set aside; the backup was read and put in its place
        NothingUsable,   // the file was set aside and there is no usable backup: a new career
    };
    struct LoadResult {
        LoadStatus status = LoadStatus::Missing;
        orv::Value data;                    // a JSON object when Loaded or FromBackup
        std::vector<std::string> set_aside; // names given to files that were set aside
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

    // Reads a file's text and checks it holds a JSON object.
    static std::optional<orv::Value> read_object(const std::string& path, std::string* error);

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
    std::optional<std::string> set_aside(const std::string& file, const std::string& reason);
    // Gives the current file a second name, "<backup>.tmp", for the backup to come.
    bool stage_backup();
    bool write_temp(const std::string& text);

    std::string path_;
    std::optional<Identity> known_good_;  // the file as last written or read by us
    std::function<bool(SaveStep)> fault_;
};

}  // namespace orvanta
