/*
 * Turns the host's argument list into HostOptions, or into an error text. ParseHostOptions walks
 * the list once, storing option values as it meets them and collecting everything else as
 * positional arguments, so the two may be mixed. Rules that involve several arguments are checked
 * after the walk. Numbers go through ParseNumber and ParseSeconds, which accept a text only if the
 * whole of it is a number.
 */
#include "host_options.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tavex::lnshost {

// The adjacent literals join into one string, so each line needs its own \n. The defaults and
// limits named here are plain text: a change to the matching value in the code has to be repeated
// here.
const char* const kUsage =
    "usage: lnshost --network NAME [--interface NAME] [--remote]\n"
    "               [--show [--wait SECONDS] [--width PIXELS] [--height PIXELS]]\n"
    "               [--then SECONDS OBJECT_PATH]... [--progid PROGID] [--select-apps NAMES]\n"
    "               [--call-limit SECONDS]\n"
    "               COMMAND_ID OBJECT_CLASS OBJECT_PATH\n"
    "\n"
    "Starts the plug-in registered for PROGID (default KRB_TAVEX.LNSPlugInAPI), sets its\n"
    "NetworkInterfaceName (default empty: local access), Remote (true with --remote) and NetworkName,\n"
    "then sends SendCommand(COMMAND_ID, OBJECT_CLASS, OBJECT_PATH), for example\n"
    "    lnshost --network Demo 13 7 \"Floor 1/Room 12\"\n"
    "to open the device \"Room 12\" of the subsystem \"Floor 1\".\n"
    "--show makes the plug-in window visible afterwards and waits until it is closed, or at most\n"
    "SECONDS with --wait; --width and --height set the window's size before it is shown.\n"
    "A plug-in that its user ends meanwhile (File / Exit) ends the wait too: when it ends with\n"
    "status 0 the host says that the plug-in was ended by its user.\n"
    "With --show, --then sends the same command for OBJECT_PATH once SECONDS\n"
    "have passed since the window was shown, while the host waits (it may be given more than once):\n"
    "    lnshost --network Demo --show --then 20 \"Floor 1/Room 14\" 13 7 \"Floor 1/Room 12\"\n"
    "Every call into the plug-in has a time limit (--call-limit, default 300 s,\n"
    "a message box of the plug-in included): a plug-in that does not answer in time is ended.\n"
    "Once the host has let go of the plug-in, it waits for the plug-in to end (its user may still\n"
    "answer a question of it), bounded by the same limit; a plug-in that still runs then is ended,\n"
    "and the host says so.\n"
    "Every error the plug-in raises is printed with number, source and description.\n"
    "Exit code 0 when nothing failed (a plug-in ended by its user with status 0 included), 1 after\n"
    "an error in any step (a plug-in that ended while shown with another status or by a crash, or\n"
    "was ended by the host, included), 2 for wrong arguments.\n"
    "Command 50 registers the plug-in's commands: the plug-in asks which applications to register.\n"
    "Where nobody can answer (the offscreen platform), --select-apps HV222010,HV234510 chooses those\n"
    "template names and applies, --select-apps cancel cancels; without it the window is cancelled.\n"
    "    lnshost --network Demo --select-apps HV222010,HV234510 50 0 \"\"\n"
    "Command 51 removes the plug-in's commands from the network again.\n";

namespace {

// from_chars ignores the locale and takes neither leading blanks nor a plus sign. It stops at the
// first character that does not fit, so the comparison with the end of the text is what refuses
// "12x"; a number too large for T is refused through ec. For "12x" value already holds 12 when
// false is returned, so callers must not use it after a failure.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A finite number of seconds, not negative ("inf" and "nan" are no time).
bool ParseSeconds(const std::string& text, double& seconds) {
    // The parse comes first, so the range is tested only on a number that was read. from_chars
    // accepts "inf", which would also pass the test against 0, hence isfinite. Exponents are
    // allowed: "1e3" is 1000 seconds.
    return ParseNumber(text, seconds) && std::isfinite(seconds) && seconds >= 0;
}

}  // namespace

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error) {
    HostOptions options;
    std::vector<std::string> positional;
    // An empty result has two meanings: with error still empty, help was asked for; with a text,
    // the arguments were wrong. A message left over from an earlier call would blur the two.
    error.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the option and moves i, captured by reference, so that the loop
        // does not meet the value again as an argument of its own. The value is taken whatever it
        // looks like: in "--wait -5" the "-5" gets as far as the seconds check and is refused
        // there.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Ends the parse at once, so mistakes further along are not reported; a mistake before it
        // is reported instead of the help.
        if (arg == "-h" || arg == "--help") return std::nullopt;
        if (arg == "--network") {
            if (!value(options.networkName)) return std::nullopt;
        } else if (arg == "--interface") {
            if (!value(options.interfaceName)) return std::nullopt;
        } else if (arg == "--progid") {
            if (!value(options.progId)) return std::nullopt;
        } else if (arg == "--select-apps") {
            std::string names;
            if (!value(names)) return std::nullopt;
            options.selectApps = names;
        } else if (arg == "--remote") {
            options.remote = true;
        } else if (arg == "--show") {
            options.show = true;
        } else if (arg == "--wait") {
            std::string text;
            double seconds = 0;
            if (!value(text)) return std::nullopt;
            if (!ParseSeconds(text, seconds)) {
                error = "--wait needs a number of seconds, not \"" + text + "\"";
                return std::nullopt;
            }
            options.waitSeconds = seconds;
        } else if (arg == "--then") {
            std::string text;
            HostOptions::LaterCommand later;
            if (!value(text)) return std::nullopt;
            if (!ParseSeconds(text, later.afterSeconds)) {
                error = "--then needs a number of seconds, not \"" + text + "\"";
                return std::nullopt;
            }
            // This option takes two values, the seconds and then the path, so value is called
            // twice and i moves on by two.
            if (!value(later.objectPath)) return std::nullopt;
            // Entries stay in command-line order, not in order of time: with --then 20 A --then 5
            // B the one for 20 seconds comes first.
            options.later.push_back(later);
        } else if (arg == "--width" || arg == "--height") {
            // Any Long the host interface takes; the plug-in decides what it makes of it.
            std::string text;
            std::int64_t pixels = 0;
            if (!value(text)) return std::nullopt;
            // Reading into 64 bits leaves the 32-bit range to be tested here: 3000000000 parses
            // but exceeds INT32_MAX and is refused. Zero and negative numbers pass.
            if (!ParseNumber(text, pixels) || pixels < INT32_MIN || pixels > INT32_MAX) {
                error = arg + " needs a whole number of pixels, not \"" + text + "\"";
                return std::nullopt;
            }
            (arg == "--width" ? options.width : options.height) = pixels;
        } else if (arg == "--call-limit") {
            std::string text;
            if (!value(text)) return std::nullopt;
            // No limit below a millisecond: the calls count whole milliseconds, and 0 would end
            // every call before the plug-in could answer.
            if (!ParseSeconds(text, options.callLimitSeconds) || options.callLimitSeconds < 0.001 ||
                options.callLimitSeconds > 86400) {
                error = "--call-limit needs a number of seconds from 0.001 up to 86400, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--") {
            // Everything after "--" is positional, even if it begins with two dashes, which lets
            // an object path start that way. The + 1 leaves out the "--" itself.
            positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                              args.end());
            break;
        } else if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
            // Only a longer text that begins with two dashes counts as an unknown option. One with
            // a single dash, such as "-1", becomes positional and is judged by the number check at
            // the end.
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    // These checks wait until the whole list is read, so --then may stand before --show. A network
    // name given as an empty text counts as missing.
    if (options.networkName.empty()) {
        error = "--network is required";
        return std::nullopt;
    }
    if (!options.later.empty() && !options.show) {
        error = "--then needs --show";
        return std::nullopt;
    }
    // An empty argument counts towards the three, so the usage text's example for command 50, with
    // "" as its path, is accepted.
    if (positional.size() != 3) {
        error = "expected COMMAND_ID OBJECT_CLASS OBJECT_PATH";
        return std::nullopt;
    }
    if (!ParseNumber(positional[0], options.commandId) || !ParseNumber(positional[1], options.objectClass)) {
        error = "COMMAND_ID and OBJECT_CLASS must be whole numbers";
        return std::nullopt;
    }
    options.objectPath = positional[2];
    return options;
}

}  // namespace tavex::lnshost
