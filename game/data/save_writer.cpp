/*
 * Passes save texts from the owner's thread to one writing thread through a queue guarded by
 * mutex_. submit() appends and starts the thread if none is running; run() takes texts from the
 * front and writes each with the lock released, so more can be queued during a slow write. wait()
 * and flush() sleep on idle_ until the queue is empty and no write is under way.
 */
#include "game/data/save_writer.h"

#include <exception>
#include <system_error>

#include "game/data/save_file.h"
#include "orv/log.h"

namespace orvanta {

SaveWriter::SaveWriter(SaveFile& file) : file_(file) {}

SaveWriter::~SaveWriter() {
    {
        // Set under the lock: otherwise run() could test stop_ just before the change, sleep
        // through the notify and leave join() waiting forever.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::submit(std::string json_line) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The text being written has already left the queue, so it is neither counted nor dropped.
        // With 16 waiting, the front one goes and the length stays 16.
        if (waiting_.size() >= kMaxWaiting) {
            waiting_.pop_front();
            ++dropped_;
        }
        waiting_.push_back(std::move(json_line));
    }
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error& e) {
            // No thread to be had: the save is written here rather than lost.
            orv::log_warn(std::string("the save writer could not start (") + e.what() +
                          "); saving on the game's thread");
            write_waiting_here();
            return;
        }
    }
    wake_.notify_one();
}

void SaveWriter::write_waiting_here() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!waiting_.empty()) {
        std::string text = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        const bool ok = write(text);
        lock.lock();
        if (!ok) failed_ = true;
    }
}

void SaveWriter::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

bool SaveWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return waiting_.empty() && !writing_; });
    const bool ok = !failed_;
    // Cleared under the lock that read it, so one flush() reports a failure once; wait() leaves
    // the flag alone.
    failed_ = false;
    return ok;
}

bool SaveWriter::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writing_ || !waiting_.empty();
}

size_t SaveWriter::dropped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

bool SaveWriter::write(const std::string& json_line) {
    // Nothing may escape the thread: a failure of any kind is a failed save,
    // and the previous file is left as the save file's steps leave it.
    try {
        return file_.save(json_line);
    } catch (const std::exception& e) {
        orv::log_error(std::string("could not save the career: ") + e.what());
    } catch (...) {
        orv::log_error("could not save the career: the write was stopped");
    }
    return false;
}

void SaveWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, and everything is written
        std::string text = std::move(waiting_.front());
        waiting_.pop_front();
        // Raised before the lock is released: the queue may now be empty, and without this flag
        // wait() would return in mid-write.
        writing_ = true;
        lock.unlock();
        const bool ok = write(text);
        lock.lock();
        writing_ = false;
        if (!ok) failed_ = true;
        if (waiting_.empty()) idle_.notify_all();
    }
}

}  // namespace orvanta
