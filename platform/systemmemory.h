#pragma once
// How much memory the system can still give to a program without swapping:
// the kernel's own estimate (MemAvailable), in bytes; nullopt when unknown.

#include <QtGlobal>
#include <optional>

std::optional<qint64> availableMemory();
