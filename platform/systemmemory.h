#pragma once
// How much memory the system can still give to a program without swapping:
// the kernel's own estimate (MemAvailable), in bytes; nullopt when unknown.

#include <QtGlobal>
#include <optional>

namespace platform {

std::optional<qint64> availableMemory();

} // namespace platform
