#pragma once
#include <string>

#include "Synth.h"

namespace soundgen {

/// Writes a mono 16-bit PCM WAV at kRate; samples are clamped to [-1, 1]. Returns false on I/O failure.
bool writeWav(const std::string& path, const Buffer& samples);

}  // namespace soundgen
