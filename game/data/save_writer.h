#pragma once
// Writes saves on a thread of its own, so the game's thread never waits for
// the disk. The game builds the save text (a snapshot: later changes to the
// career cannot reach it) and hands it over; the writer puts it on disk with
// every guarantee of SaveFile (temporary file, flush, rename, backup).
//
// Texts are written one at a time in the order they came, so an older save
// never lands after a newer one. When more than kMaxWaiting texts wait (a disk
// that has stopped answering), the oldest waiting one is dropped: the newer
// ones hold everything it did. The writer finishes every waiting text before
// it is destroyed, so a quit right after a save still has it on disk.
//
// While a text is waiting or being written the SaveFile belongs to the
// writer; the owner touches the file only after flush().
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace orvanta {

class SaveFile;

class SaveWriter {
public:
    static constexpr size_t kMaxWaiting = 16;

    explicit SaveWriter(SaveFile& file);
    // Writes what is still waiting, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Hands a save text (one line, without its line break) to the writer.
    void submit(std::string json_line);

    // Waits until every text handed over is on disk (or has failed).
    void wait();
    // Waits as wait() does. True when every write finished since the last
    // flush succeeded; a failure was logged by the save file when it happened.
    bool flush();

    // True while a text waits or is being written.
    bool pending() const;

    // Texts dropped because newer ones waited behind them (see kMaxWaiting).
    size_t dropped() const;

private:
    void run();
    bool write(const std::string& json_line);
    // Without a thread: writes every waiting text on the caller's thread.
    void write_waiting_here();

    SaveFile& file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the writer: a text came, or stop
    std::condition_variable idle_;  // flush(): the writer has nothing left
    std::deque<std::string> waiting_;
    bool writing_ = false;
    bool failed_ = false;  // a write failed since the last flush
    bool stop_ = false;
    size_t dropped_ = 0;
    // Started with the first text; only the owner's thread starts and joins it.
    std::thread thread_;
};

}  // namespace orvanta
