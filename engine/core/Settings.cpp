/*
 * Turns command-line arguments into a Settings object. parse() starts from the program's defaults,
 * then walks the arguments, looks each option up in one of two tables, for flags and for options
 * with a value, and runs the handler found there, which checks the text and stores the result. An
 * unknown or malformed option throws SettingsError, so a caller gets a complete object or none.
 * The screen size, which depends on two options, is settled after the walk.
 */
#include "engine/core/Settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace engine {

namespace {

// from_chars takes no leading blank or plus sign, and the whole text must be used up: '60' passes,
// while '60x', ' 60' and '+60' do not. A number too big for int also ends in the 'not a whole
// number' error. Both bounds are allowed values.
int parseInt(const std::string& opt, const std::string& v, int lo, int hi) {
    int out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || p != v.data() + v.size() || v.empty())
        throw SettingsError(opt + ": '" + v + "' is not a whole number");
    if (out < lo || out > hi)
        throw SettingsError(opt + ": " + v + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) +
                            ")");
    return out;
}

// Covers the full 64-bit range. from_chars reads no minus sign for an unsigned type, so '-1' is
// refused rather than wrapped round to a huge seed.
std::uint64_t parseSeed(const std::string& opt, const std::string& v) {
    std::uint64_t out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || p != v.data() + v.size() || v.empty())
        throw SettingsError(opt + ": '" + v + "' is not a non-negative whole number");
    return out;
}

double parseSeconds(const std::string& opt, const std::string& v) {
    char* end = nullptr;
    double out = std::strtod(v.c_str(), &end);
    // strtod also reads 'inf' and 'nan' and turns '1e999' into infinity, hence the finite test;
    // zero is refused as well.
    if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(out) || out <= 0)
        throw SettingsError(opt + ": '" + v + "' is not a positive number of seconds");
    return out;
}

// Like parseSeconds(), but with inclusive bounds, so 0 can pass. `what` completes the message
// after 'is not', so it has to name the accepted range.
double parseNumber(const std::string& opt, const std::string& v, double lo, double hi, const char* what) {
    char* end = nullptr;
    double out = std::strtod(v.c_str(), &end);
    if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(out) || out < lo || out > hi)
        throw SettingsError(opt + ": '" + v + "' is not " + what);
    return out;
}

}  // namespace

Settings Settings::parse(int argc, char** argv, const SettingsDefaults& defaults) {
    std::vector<std::string> args;
    // argv[0] is the program's own name, not an option.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args, defaults);
}

Settings Settings::parse(const std::vector<std::string>& args, const SettingsDefaults& defaults) {
    Settings s;
    // Set before the options are read, so that --assets can replace the default directory.
    s.program_ = defaults.programName;
    s.versionText_ = defaults.version;
    s.assets_ = defaults.assetsDir;

    using Flag = std::function<void()>;
    using Valued = std::function<void(const std::string& opt, const std::string& value)>;
    // The handlers capture `s` by reference, so the tables serve this call alone. Both GPU flags
    // write the same field: the later one on the command line wins.
    const std::map<std::string, Flag> flags = {
        {"--headless", [&] { s.headless_ = true; }},
        {"--fast", [&] { s.fast_ = true; }},
        {"--software-gpu", [&] { s.gpu_ = Gpu::Software; }},
        {"--hardware-gpu", [&] { s.gpu_ = Gpu::Hardware; }},
        {"--help", [&] { s.help_ = true; }},
        {"-h", [&] { s.help_ = true; }},
        {"--version", [&] { s.version_ = true; }},
    };
    // Catches an inline form such as '--log=', where the value is present but empty.
    auto nonEmpty = [](const std::string& opt, const std::string& v) {
        if (v.empty()) throw SettingsError(opt + ": needs a non-empty value");
    };
    const std::map<std::string, Valued> valued = {
        {"--script",
         [&](auto& o, auto& v) {
             nonEmpty(o, v);
             s.script_ = v;
         }},
        {"--trace",
         [&](auto& o, auto& v) {
             nonEmpty(o, v);
             s.trace_ = v;
         }},
        {"--log",
         [&](auto& o, auto& v) {
             nonEmpty(o, v);
             s.logFile_ = v;
         }},
        {"--fps", [&](auto& o, auto& v) { s.fps_ = parseInt(o, v, 1, 1000); }},
        {"--seed", [&](auto& o, auto& v) { s.seed_ = parseSeed(o, v); }},
        {"--screen",
         [&](auto& o, auto& v) {
             // '480x800' splits at index 3 into 480 and 800. Only the first x counts, so
             // '480x800x2' fails when '800x2' is parsed as a number.
             auto x = v.find_first_of("xX");
             if (x == std::string::npos) throw SettingsError(o + ": '" + v + "' is not of the form WxH");
             s.screenW_ = parseInt(o, v.substr(0, x), 1, 16384);
             s.screenH_ = parseInt(o, v.substr(x + 1), 1, 16384);
             // Remembered so that the headless size does not replace one given on the command
             // line.
             s.screenGiven_ = true;
         }},
        {"--locale",
         [&](auto& o, auto& v) {
             nonEmpty(o, v);
             s.locale_ = v;
         }},
        {"--server",
         [&](auto& o, auto& v) {
             nonEmpty(o, v);
             s.server_ = v;
         }},
        {"--web",
         [&](auto& o, auto& v) {
             nonEmpty(o, v);
             s.web_ = v;
         }},
        {"--data-dir",
         [&](auto& o, auto& v) {
             nonEmpty(o, v);
             s.dataDir_ = v;
         }},
        {"--assets",
         [&](auto& o, auto& v) {
             nonEmpty(o, v);
             s.assets_ = v;
         }},
        {"--http-timeout", [&](auto& o, auto& v) { s.httpTimeout_ = parseSeconds(o, v); }},
        {"--ad-delay",
         [&](auto& o, auto& v) { s.adDelay_ = parseNumber(o, v, 0, 3600, "a number of seconds from 0 to 3600"); }},
        {"--ad-fill", [&](auto& o, auto& v) { s.adFill_ = parseNumber(o, v, 0, 1, "a share from 0 to 1"); }},
        {"--pick-photo",
         [&](auto& o, auto& v) {
             nonEmpty(o, v);
             s.pickPhoto_ = v;
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string opt = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' separates, so '--script=a=b.txt' gives the value 'a=b.txt'. Options
        // with a single dash are left whole.
        if (auto eq = opt.find('='); opt.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = opt.substr(eq + 1);
            opt = opt.substr(0, eq);
        }
        if (auto f = flags.find(opt); f != flags.end()) {
            // An empty value counts too: '--fast=' is refused just like '--fast=1'.
            if (inlineValue) throw SettingsError(opt + ": takes no value");
            f->second();
            continue;
        }
        if (auto v = valued.find(opt); v != valued.end()) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) throw SettingsError(opt + ": missing value");
                // The next argument is taken as it stands, even with a leading dash, so
                // '--ad-delay -1' reaches the range check. Moving `i` on keeps it from being read
                // again as an option.
                inlineValue = args[++i];
            }
            v->second(opt, *inlineValue);
            continue;
        }
        if (opt.rfind("-", 0) == 0) throw SettingsError("unknown option '" + opt + "' (see --help)");
        throw SettingsError("unexpected argument '" + opt + "' (see --help)");
    }

    // Done after the loop because --headless and --screen may come in either order: '--screen
    // 600x900 --headless' keeps 600x900.
    if (s.headless_ && !s.screenGiven_) {
        s.screenW_ = 480;
        s.screenH_ = 800;
    }
    return s;
}

std::string Settings::usage(const std::string& programName) {
    // The 480x800 screen default in this text repeats the headless size set in parse(); the two
    // have to change together.
    return "Usage: " + programName +
           " [options]\n"
           "\n"
           "  --headless             run without a window (offscreen rendering)\n"
           "  --script FILE          play the commands of FILE (wait, tap, drag, dump, ...)\n"
           "  --trace FILE           write the play trace (JSON Lines) to FILE\n"
           "  --fast                 do not pace frames in real time\n"
           "  --fps N                frames per second of the game clock (default 60)\n"
           "  --seed N               seed of the random generator\n"
           "  --screen WxH           screen size in device pixels (default 480x800 headless,\n"
           "                         otherwise fitted to the monitor)\n"
           "  --locale NAME          locale name to report, e.g. ko-KR or en-US\n"
           "  --server URL           publisher server base URL\n"
           "  --web URL              publisher mobile page URL\n"
           "  --data-dir DIR         application data directory\n"
           "  --assets DIR           built assets directory\n"
           "  --software-gpu         report a software rasteriser (skips particles)\n"
           "  --hardware-gpu         report a hardware GPU\n"
           "  --http-timeout SECONDS HTTP request timeout (default 15)\n"
           "  --ad-delay SECONDS     time the stand-in ad networks take to load an ad (default 1)\n"
           "  --ad-fill SHARE        share of ad requests they fill, 0 to 1 (default 1)\n"
           "  --pick-photo FILE      answer the photo picker with FILE, without a dialog\n"
           "  --log FILE             also write the debug log to FILE\n"
           "  --version              print the game version and exit\n"
           "  --help                 print this help and exit\n"
           "\n"
           "Script commands (one a line, '#' starts a comment; positions in 480x800 stage units):\n"
           "  wait SECONDS | frames N | tap X Y | down ID X Y | move ID X Y | up ID X Y\n"
           "  drag X1 Y1 X2 Y2 SECONDS | key back | deactivate | activate\n"
           "  screenshot PATH | dump PATH | quit\n"
           "  waitfor SECONDS EVENT [FIELD=VALUE]...  until the trace shows such an event (SECONDS of\n"
           "                         real time at most, then the script fails)\n";
}

}  // namespace engine
