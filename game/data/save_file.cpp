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

std::optional<orv::Value> SaveFile::read_object(const std::string& path, std::string* error) {
    auto text = read_all(path, error);
    if (!text) return std::nullopt;
    orv::Value v = orv::Value::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded()) {
        if (error) *error = text->empty() ? "is empty" : "is not valid JSON";
        return std::nullopt;
    }
    if (!v.is_object()) {
        if (error) *error = "does not hold a JSON object";
        return std::nullopt;
    }
    return v;
}

std::optional<std::string> SaveFile::set_aside(const std::string& file, const std::string& reason) {
    const std::string base = file + ".unreadable-" + utc_tag();
    std::string target = base;
    for (int n = 2; exists_path(target); ++n) target = base + "-" + std::to_string(n);
    if (::rename(file.c_str(), target.c_str()) != 0) {
        orv::log_error("save file " + file + " " + reason + " and could not be set aside (" + errno_text(errno) +
                       "); it is left as it is");
        return std::nullopt;
    }
    orv::log_warn("save file " + file + " " + reason + "; kept as " + target);
    sync_folder(file);
    return target;
}

bool SaveFile::write_temp(const std::string& text) {
    const std::string tmp = temp_path();
    const int fd = fails(SaveStep::OpenTemp) ? (errno = EIO, -1)
                                             : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        orv::log_error("could not save the career: cannot create " + tmp + " (" + errno_text(errno) + ")");
        return false;
    }
    const char* step = nullptr;
    if (fails(SaveStep::WriteTemp) || !write_all(fd, text.data(), text.size())) step = "write";
    else if (fails(SaveStep::SyncTemp) || ::fsync(fd) != 0) step = "flush";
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
        ok = false;
        if (text) {
            const int fd = ::open(bak_tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0) {
                ok = write_all(fd, text->data(), text->size()) && ::fsync(fd) == 0;
                ok = (::close(fd) == 0) && ok;
            }
        }
    }
    if (!ok) {
        orv::log_warn("could not keep the previous save as " + backup_path() + " (" + errno_text(errno) + ")");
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
        } else if (!set_aside(path_, "cannot be read as a save")) {
            orv::log_error("could not save the career: " + path_ + " is in the way; the previous file is unchanged");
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
    if (staged && ::rename(bak_tmp.c_str(), backup_path().c_str()) != 0) {
        orv::log_warn("could not keep the previous save as " + backup_path() + " (" + errno_text(errno) + ")");
        ::unlink(bak_tmp.c_str());
    }
    sync_folder(path_);
    known_good_ = identity_of(path_);
    return true;
}

SaveFile::LoadResult SaveFile::load() {
    LoadResult r;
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
    if (auto aside = set_aside(path_, error)) r.set_aside.push_back(*aside);

    const std::string bak = backup_path();
    if (exists_path(bak)) {
        std::string bak_error;
        auto text = read_all(bak, &bak_error);
        std::optional<orv::Value> v;
        if (text) {
            orv::Value parsed = orv::Value::parse(*text, nullptr, false);
            if (parsed.is_discarded()) bak_error = "is not valid JSON";
            else if (!parsed.is_object()) bak_error = "does not hold a JSON object";
            else v = std::move(parsed);
        }
        if (v) {
            orv::log_warn("save file restored from its backup " + bak);
            r.status = LoadStatus::FromBackup;
            r.data = std::move(*v);
            // Put the backup's own text back in place, so the next load finds the same career.
            std::string line = *text;
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            if (!exists_path(path_)) save(line);
            return r;
        }
        if (auto aside = set_aside(bak, bak_error)) r.set_aside.push_back(*aside);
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
    return set_aside(path_, "cannot be read as a save").has_value();
}

}  // namespace orvanta
