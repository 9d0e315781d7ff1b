#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/TempDir.h"

// A fresh data folder, a quiet log that keeps its lines, and a trace kept in memory.
struct PlatformFixture {
    TempDir dir;
    engine::Log log{engine::Log::Level::Debug};
    engine::Trace trace;
    std::vector<std::string> warnings;

    PlatformFixture() {
        log.setEchoToStderr(false);
        log.addSink([this](engine::Log::Level level, const std::string& m) {
            if (level >= engine::Log::Level::Warn) warnings.push_back(m);
        });
        trace.keepInMemory();
    }
};
