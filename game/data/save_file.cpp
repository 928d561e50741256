#include "game/data/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "orv/log.h"

namespace orvanta {

namespace {

std::string errno_text(int e) { return std::strerror(e); }

bool exists_path(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

std::string folder_of(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// Flushes a folder's entry table so a rename survives a power cut. Best effort:
// some file systems cannot open or sync a folder.
void sync_folder(const std::string& path) {
    const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool write_all(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

std::optional<std::string> read_all(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot be opened (" + errno_text(errno) + ")";
        return std::nullopt;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = "is not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    while (true) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            if (error) *error = "cannot be read (" + errno_text(errno) + ")";
            ::close(fd);
            return std::nullopt;
        }
        if (r == 0) break;
        text.append(buf, static_cast<size_t>(r));
    }
    ::close(fd);
    return text;
}

// Writes `text` to a new file at `path` (never over an existing one when
// `exclusive`) and flushes it to the disk. False, with nothing left, on failure.
bool write_synced(const std::string& path, const std::string& text, bool exclusive) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

std::string utc_tag() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

SaveFile::SaveFile(std::string path) : path_(std::move(path)) {}

void SaveFile::set_path(std::string path) {
    path_ = std::move(path);
    known_good_.reset();
}

std::optional<SaveFile::Identity> SaveFile::identity_of(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    Identity id;
    id.dev = static_cast<uint64_t>(st.st_dev);
    id.ino = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<int64_t>(st.st_size);
    id.mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

std::optional<int64_t> SaveFile::modified_time() const {
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0) return std::nullopt;
    return static_cast<int64_t>(st.st_mtim.tv_sec);
}

std::optional<orv::Value> SaveFile::parse_object(const std::string& text, std::string* error) {
    // Every walk over the value (checks, copies, the writer) recurses once
    // per level: deeper nesting is refused here, and nothing past the limit
    // is even built.
    bool too_deep = false;
    orv::Value v = orv::parse_json(text, kMaxSaveDepth, &too_deep);
    if (too_deep) {
        if (error) *error = "nests deeper than " + std::to_string(kMaxSaveDepth) + " levels";
        return std::nullopt;
    }
    if (v.is_discarded()) {
        if (error) *error = text.empty() ? "is empty" : "is not valid JSON";
        return std::nullopt;
    }
    if (!v.is_object()) {
        if (error) *error = "does not hold a JSON object";
        return std::nullopt;
    }
    return v;
}

std::optional<orv::Value> SaveFile::read_object(const std::string& path, std::string* error) {
    auto text = read_all(path, error);
    if (!text) return std::nullopt;
    return parse_object(*text, error);
}

std::optional<SaveFile::Aside> SaveFile::set_aside(const std::string& file, const std::string& reason) {
    struct stat st;
    if (::lstat(file.c_str(), &st) != 0) {
        orv::log_error("save file " + file + " " + reason + " and is gone before it could be set aside (" +
                       errno_text(errno) + ")");
        return std::nullopt;
    }
    const bool regular = S_ISREG(st.st_mode);
    const std::string stem = std::filesystem::path(file).filename().string() + ".unreadable-";
    if (regular) {
        // A run stopped half-way may have given this very file its set-aside name already.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder_of(file), ec)) {
            const std::string name = e.path().filename().string();
            struct stat other;
            if (name.rfind(stem, 0) == 0 && ::lstat(e.path().c_str(), &other) == 0 &&
                other.st_dev == st.st_dev && other.st_ino == st.st_ino) {
                orv::log_warn("save file " + file + " " + reason + "; already kept as " + e.path().string());
                return Aside{e.path().string(), true};
            }
        }
    }
    const std::string base = file + ".unreadable-" + utc_tag();
    std::string target = base;
    for (int n = 2; exists_path(target); ++n) target = base + "-" + std::to_string(n);
    bool in_place = false;
    if (regular) {
        in_place = ::link(file.c_str(), target.c_str()) == 0;
        if (!in_place) {
            // No hard links here: a copy of the bytes instead.
            auto text = read_all(file, nullptr);
            in_place = text && write_synced(target, *text, /*exclusive=*/true);
        }
        if (!in_place) {
            orv::log_error("save file " + file + " " + reason + " and could not be set aside (" +
                           errno_text(errno) + "); it is left as it is");
            return std::nullopt;
        }
    } else if (::rename(file.c_str(), target.c_str()) != 0) {
        orv::log_error("save file " + file + " " + reason + " and could not be set aside (" +
                       errno_text(errno) + "); it is left as it is");
        return std::nullopt;
    }
    orv::log_warn("save file " + file + " " + reason + "; kept as " + target);
    sync_folder(file);
    return Aside{target, in_place};
}

bool SaveFile::write_temp(const std::string& text) {
    const std::string tmp = temp_path();
    const int fd = fails(SaveStep::OpenTemp)
                       ? (errno = EIO, -1)
                       : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        orv::log_error("could not save the career: cannot create " + tmp + " (" + errno_text(errno) + ")");
        return false;
    }
    const char* step = nullptr;
    if (fails(SaveStep::WriteTemp) || !write_all(fd, text.data(), text.size()))
        step = "write";
    else if (fails(SaveStep::SyncTemp) || ::fsync(fd) != 0)
        step = "flush";
    const int err = errno;
    if (::close(fd) != 0 && !step) step = "close";
    if (step) {
        orv::log_error(std::string("could not save the career: cannot ") + step + " " + tmp + " (" +
                       errno_text(step == std::string("close") ? errno : err) + ")");
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool SaveFile::current_file_is_good() {
    auto id = identity_of(path_);
    if (id && known_good_ && *id == *known_good_) return true;
    return read_object(path_, nullptr).has_value();
}

bool SaveFile::stage_backup() {
    const std::string bak_tmp = backup_path() + ".tmp";
    ::unlink(bak_tmp.c_str());
    bool ok = !fails(SaveStep::Backup);
    if (ok && ::link(path_.c_str(), bak_tmp.c_str()) != 0) {
        // No hard links here: copy the bytes instead.
        auto text = read_all(path_, nullptr);
        ok = text && write_synced(bak_tmp, *text, /*exclusive=*/false);
    }
    if (!ok) {
        orv::log_warn("could not keep the previous save as " + backup_path() + " (" + errno_text(errno) +
                      ")");
        ::unlink(bak_tmp.c_str());
    }
    return ok;
}

bool SaveFile::save(const std::string& json_line) {
    if (path_.empty()) {
        orv::log_error("could not save the career: no save path");
        return false;
    }
    if (!write_temp(json_line + "\n")) return false;
    const std::string tmp = temp_path();
    const std::string bak_tmp = backup_path() + ".tmp";

    // The old file is staged as the next backup (a second name for the same
    // bytes), and only becomes the backup once the new file is in place, so a
    // failed save leaves both the file and the old backup as they were.
    bool staged = false;
    if (exists_path(path_)) {
        if (current_file_is_good()) {
            staged = stage_backup();
        } else if (set_aside(path_, "cannot be read as a save")) {
            // The bad file keeps its name until the new text is renamed over it.
            reached(SavePoint::AsideKept);
        } else {
            orv::log_error("could not save the career: " + path_ +
                           " is in the way; the previous file is unchanged");
            ::unlink(tmp.c_str());
            return false;
        }
    }
    if (fails(SaveStep::Rename) || ::rename(tmp.c_str(), path_.c_str()) != 0) {
        orv::log_error("could not save the career: cannot replace " + path_ + " (" + errno_text(errno) +
                       "); the previous save is unchanged");
        ::unlink(tmp.c_str());
        if (staged) ::unlink(bak_tmp.c_str());
        return false;
    }
    if (staged) reached(SavePoint::FileReplaced);
    if (staged && ::rename(bak_tmp.c_str(), backup_path().c_str()) != 0) {
        orv::log_warn("could not keep the previous save as " + backup_path() + " (" + errno_text(errno) +
                      ")");
        ::unlink(bak_tmp.c_str());
    }
    sync_folder(path_);
    known_good_ = identity_of(path_);
    return true;
}

void SaveFile::finish_interrupted_save() {
    const std::string staged = backup_path() + ".tmp";
    if (!exists_path(staged) || !exists_path(path_)) return;
    auto staged_text = read_all(staged, nullptr);
    auto current_text = read_all(path_, nullptr);
    if (staged_text && parse_object(*staged_text, nullptr) &&
        (!current_text || *current_text != *staged_text)) {
        // The new file got in place; the staged one is the save before it.
        if (::rename(staged.c_str(), backup_path().c_str()) == 0) {
            orv::log_info("an interrupted save is finished: the previous save is now the backup " +
                          backup_path());
            sync_folder(path_);
            return;
        }
    }
    // The save stopped before the file was replaced: the staged copy is the file itself.
    ::unlink(staged.c_str());
}

bool SaveFile::replace_with(const std::string& text) {
    if (!write_temp(text)) return false;
    if (fails(SaveStep::Rename) || ::rename(temp_path().c_str(), path_.c_str()) != 0) {
        orv::log_error("could not put the backup's career in place of " + path_ + " (" + errno_text(errno) +
                       ")");
        ::unlink(temp_path().c_str());
        return false;
    }
    sync_folder(path_);
    known_good_ = identity_of(path_);
    return true;
}

SaveFile::LoadResult SaveFile::load() {
    LoadResult r;
    finish_interrupted_save();
    if (!exists_path(path_)) {
        r.status = LoadStatus::Missing;
        return r;
    }
    std::string error;
    if (auto v = read_object(path_, &error)) {
        r.status = LoadStatus::Loaded;
        r.data = std::move(*v);
        known_good_ = identity_of(path_);
        return r;
    }
    known_good_.reset();
    const std::optional<Aside> aside = set_aside(path_, error);
    if (aside) {
        r.set_aside.push_back(aside->name);
        reached(SavePoint::AsideKept);
    }

    const std::string bak = backup_path();
    if (exists_path(bak)) {
        std::string bak_error;
        auto text = read_all(bak, &bak_error);
        std::optional<orv::Value> v;
        if (text) v = parse_object(*text, &bak_error);
        if (v) {
            orv::log_warn("save file restored from its backup " + bak);
            r.status = LoadStatus::FromBackup;
            r.data = std::move(*v);
            // The backup's own text goes in place, renamed over the bad file
            // (which lives on under its set-aside name), so the next load
            // finds the same career. A bad file that could not be set aside
            // is left as it is.
            std::string line = *text;
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            if (aside || !exists_path(path_)) replace_with(line + "\n");
            return r;
        }
        if (auto bak_aside = set_aside(bak, bak_error)) {
            r.set_aside.push_back(bak_aside->name);
            if (bak_aside->still_in_place) ::unlink(bak.c_str());
        }
    }
    // Nothing to restore: the bad file lives on only under its set-aside name.
    if (aside && aside->still_in_place) {
        ::unlink(path_.c_str());
        sync_folder(path_);
    }
    r.status = LoadStatus::NothingUsable;
    return r;
}

bool SaveFile::remove() {
    known_good_.reset();
    if (!exists_path(path_)) return true;
    if (read_object(path_, nullptr)) {
        // A deliberate reset: the career it ends stays as the backup until the next save.
        if (::rename(path_.c_str(), backup_path().c_str()) != 0) {
            orv::log_error("could not remove the save file " + path_ + " (" + errno_text(errno) + ")");
            return false;
        }
        sync_folder(path_);
        return true;
    }
    const auto aside = set_aside(path_, "cannot be read as a save");
    if (!aside) return false;
    if (aside->still_in_place && ::unlink(path_.c_str()) != 0) {
        orv::log_error("could not remove the save file " + path_ + " (" + errno_text(errno) + ")");
        return false;
    }
    sync_folder(path_);
    return true;
}

}  // namespace orvanta
