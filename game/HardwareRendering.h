#pragma once
#include <cctype>
#include <string>

/// Whether particle emitters are worth building: the GPU driver's description, in lower case, does not
/// say "software".
inline bool isHardwareRendering(std::string driverDescription) {
    for (char& c : driverDescription) c = char(std::tolower(static_cast<unsigned char>(c)));
    return driverDescription.find("software") == std::string::npos;
}
