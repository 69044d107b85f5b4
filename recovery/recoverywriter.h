#pragma once
// Writes and removes recovery copies on a thread of its own, in the order
// they are asked for. A job still waiting gives way to a newer one for the
// same file, so a burst of changes costs one write.

#include "recovery/recoverycopy.h"

#include <QHash>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace recovery {

// Why a copy could not be written.
struct WriteFailure {
    QString message; // for the error box, naming the file
    QString reason;  // the system's reason alone
};

class RecoveryWriter {
public:
    // Called on the writer's thread after each copy it wrote or failed to
    // write: the error's message, or empty.
    using Written = std::function<void(const QString &failure)>;

    explicit RecoveryWriter(Written written);
    // Finishes every job asked for, then ends the thread.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    // The document's file is looked at (size, time) on the writer's thread,
    // just before the copy is written.
    void write(const QString &path, std::unique_ptr<RecoveryCopy> copy);
    void remove(const QString &path);
    // Returns once every job asked for so far is done.
    void waitUntilDone();
    // Why the last write of the file failed; nullopt when it worked, or
    // when the file was removed since.
    std::optional<WriteFailure> failureOf(const QString &path);

private:
    struct Job {
        QString path;
        std::unique_ptr<RecoveryCopy> copy; // none: remove the file
    };
    void add(Job job);
    void run();
    void perform(Job &job);

    Written written_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    QHash<QString, WriteFailure> failures_; // path: why its last write failed; under the mutex
    std::thread thread_;
};

} // namespace recovery
