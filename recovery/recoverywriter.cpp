#include "recovery/recoverywriter.h"

#include "platform/fileerror.h"

#include <QFile>
#include <algorithm>

using namespace platform;

namespace recovery {

RecoveryWriter::RecoveryWriter(Written written) : written_(std::move(written)), thread_([this] { run(); }) {}

RecoveryWriter::~RecoveryWriter()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RecoveryWriter::write(const QString &path, std::unique_ptr<RecoveryCopy> copy)
{
    add({path, std::move(copy)});
}

void RecoveryWriter::remove(const QString &path)
{
    add({path, nullptr});
}

void RecoveryWriter::add(Job job)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Only the last job for a file decides what stays of it.
        jobs_.erase(
            std::remove_if(jobs_.begin(), jobs_.end(), [&](const Job &waiting) { return waiting.path == job.path; }),
            jobs_.end());
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void RecoveryWriter::waitUntilDone()
{
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::optional<WriteFailure> RecoveryWriter::failureOf(const QString &path)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = failures_.constFind(path);
    return found == failures_.constEnd() ? std::nullopt : std::optional<WriteFailure>(*found);
}

void RecoveryWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty())
            return; // stopping, and nothing left to do
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        perform(job);
        job.copy.reset(); // the text is let go before the next one is taken
        lock.lock();
        busy_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
}

void RecoveryWriter::perform(Job &job)
{
    if (!job.copy) {
        QFile::remove(job.path);
        const std::lock_guard<std::mutex> lock(mutex_);
        failures_.remove(job.path);
        return;
    }
    WriteFailure failure;
    try {
        job.copy->noteFile();
        writeRecoveryCopy(job.path, *job.copy);
    } catch (const FileError &e) {
        failure = {e.message(), e.systemReason()};
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (failure.message.isEmpty())
            failures_.remove(job.path);
        else
            failures_.insert(job.path, failure);
    }
    written_(failure.message);
}

} // namespace recovery
