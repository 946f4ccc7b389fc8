/*
 * Serves a host's late-bound calls on a plug-in object through a table of named members. The
 * constructor prepares the language and, for the first object, the shared network state, then
 * fills the table. Invoke finds a member there and runs its lambda, which converts the arguments
 * with the helpers at the top, checks the window's state where that matters and works on the
 * shared context. DirectorCount ties constructor and destructor together: the object that raises
 * it from 0 sets up the connection, and the one that brings it back to 0 may end the plug-in.
 */
#include "plugin/lns_plugin_api.h"

#include <cmath>
#include <limits>
#include <optional>

#include "language/language_code.h"
#include "language/language_state.h"
#include "language/languages_ini.h"
#include "network/network_state.h"
#include "platform/lns/lns.h"
#include "plugin/main_window_host.h"
#include "plugin/open_network.h"
#include "plugin/plugin_context.h"
#include "plugin/plugin_error.h"
#include "plugin/plugin_identity.h"
#include "plugin/send_command.h"
#include "text/ascii_case.h"

namespace tavex::plugin {

namespace {

using com::Variant;
using Args = com::MemberTable::Args;

// The source that object-server failures carry when they pass through to the host.
constexpr const char* kObjectServerSource = "LcaObjectServerLib";

[[noreturn]] void TypeMismatch(const std::string& what) {
    throw com::AutomationError(com::kErrTypeMismatch, kErrorSource, "Type mismatch: " + what);
}

// Tries the forms in order: a real Boolean, then the words True and False in either letter case,
// then a number, where nonzero is true. Objects and byte arrays are turned away before the numeric
// step. Other text also reaches VariantToInt, which decides whether it reads as a number.
bool ToBool(const Variant& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (const std::string* s = std::get_if<std::string>(&v)) {
        if (text::EqualNoCase(*s, "True")) return true;
        if (text::EqualNoCase(*s, "False")) return false;
    }
    if (std::holds_alternative<std::shared_ptr<com::Dispatch>>(v) || std::holds_alternative<com::Bytes>(v))
        TypeMismatch("a Boolean is expected");
    return com::VariantToInt(v) != 0;
}

// Both bounds are inclusive and are tested on the 64-bit value before the callers narrow it.
// ToInteger of 40000 therefore raises Overflow instead of wrapping to -25536.
std::int64_t ToWhole(const Variant& v, std::int64_t min, std::int64_t max) {
    const std::int64_t n = com::VariantToInt(v);
    if (n < min || n > max) throw com::AutomationError(com::kErrOverflow, kErrorSource, "Overflow");
    return n;
}

std::int32_t ToLong(const Variant& v) {
    return static_cast<std::int32_t>(
        ToWhole(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int16_t ToInteger(const Variant& v) {
    return static_cast<std::int16_t>(
        ToWhole(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::string ToText(const Variant& v) {
    return com::VariantToText(v);
}

// Characters, not bytes, of a UTF-8 text.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts the
    // characters: the bytes C3 A9 form one character, as C3 counts and A9 does not.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

Variant Long(std::int64_t n) {
    return Variant{n};
}

std::int64_t TwipsToPixels(int twips, double twipsPerPixel) {
    return static_cast<std::int64_t>(std::lround(twips / twipsPerPixel));
}

// The product stays a double until its range is checked, because converting an out-of-range double
// to int is undefined. At 15 twips per pixel, 100 pixels give 1500 twips, while 200000000 would
// give 3000000000 and raise Overflow.
int PixelsToTwips(std::int32_t pixels, double twipsPerPixel) {
    const double twips = std::round(pixels * twipsPerPixel);
    if (twips < std::numeric_limits<int>::min() || twips > std::numeric_limits<int>::max())
        throw com::AutomationError(com::kErrOverflow, kErrorSource, "Overflow");
    return static_cast<int>(twips);
}

[[noreturn]] void ReadOnly() {
    RaisePlugInError(plugin_error::kReadOnlyProperty, "Attempt to write to read-only property");
}

[[noreturn]] void NotWhileMinimizedOrMaximized() {
    RaisePlugInError(plugin_error::kNotPossibleNow,
                     "Plug-in can't be moved or sized while minimized or maximized");
}

bool FixedBorder(int style) {
    return style == border_style::kFixedSingle || style == border_style::kFixedDialog ||
           style == border_style::kFixedToolWindow;
}

// The border is tested first, so a fixed window reports a read-only property even while it is
// minimized. Moving has no border test, as a fixed border rules out only sizing.
void CheckSizable(const MainWindowHost& window) {
    if (FixedBorder(window.BorderStyle())) ReadOnly();
    if (window.WindowState() != window_state::kNormal) NotWhileMinimizedOrMaximized();
}

void CheckMovable(const MainWindowHost& window) {
    if (window.WindowState() != window_state::kNormal) NotWhileMinimizedOrMaximized();
}

// Gives the getter an object-server error for an absent server instead of a null dereference;
// Invoke then turns that error into an automation error.
lns::ObjectServer& Server(const network::NetworkState& net) {
    if (!net.ObjectServer) lns::ThrowLns(lns::err::kNotOpen, "The object server is not available");
    return *net.ObjectServer;
}

}  // namespace

LNSPlugInAPI::LNSPlugInAPI(const PlugInContext& context)
    : com::TableDispatch(kPlugInName), context_(context) {
    // The language steps come before any change to the shared network state, so a failure here
    // leaves DirectorCount and the connection as they were.
    language::ReadLanguagesIni(context_.Language);
    language::SetDecimalSeparator(context_.Language, "");
    network::NetworkState& net = context_.Network;
    // Only the object that finds the count at 0 does this setup. Later objects must not repeat it,
    // since it would reset the open flags under a network already in use.
    if (net.DirectorCount == 0) {
        context_.Commands.SetResourceFolder();
        net.ServerOpen = false;
        net.NetworkOpen = false;
        net.ObjectServer = context_.MainWindow.Get().LcaOS();
    }
    // Counted only after the setup has succeeded. When a constructor throws, the destructor does
    // not run, so an earlier increment would never be taken back.
    ++net.DirectorCount;
    AddMembers();
}

LNSPlugInAPI::~LNSPlugInAPI() {
    network::NetworkState& net = context_.Network;
    --net.DirectorCount;
    try {
        // Loaded is asked before Get because Get would create a window just to test it. While the
        // window is visible the plug-in stays alive after its last object is gone. Exceptions are
        // caught here because one that leaves a destructor terminates the process.
        if (net.DirectorCount == 0 && context_.MainWindow.Loaded() && !context_.MainWindow.Get().Visible())
            context_.MainWindow.Get().EndPlugIn();
    } catch (const std::exception&) {
        // The process is ending; nothing is left to report to.
    }
}

com::Variant LNSPlugInAPI::Invoke(const std::string& member, com::InvokeKind kind,
                                  const std::vector<Variant>& args) {
    // What one host call reads of the networks comes from one look for other programs' changes.
    std::optional<lns::ChangeCheckScope> oneLook;
    // The scope lives until Invoke returns, so it covers the whole member call. Without an object
    // server there is nothing to check and the optional stays empty.
    if (context_.Network.ObjectServer) oneLook.emplace(*context_.Network.ObjectServer);
    try {
        return TableDispatch::Invoke(member, kind, args);
    } catch (const lns::LnsError& e) {
        // Keeps the server's own number and text and changes only the exception type and source.
        // Automation errors raised by the members are not caught here and pass through as they
        // are.
        throw com::AutomationError(e.Number(), kObjectServerSource, e.Description());
    }
}

// The lambdas capture this and stay in the table for the object's lifetime. That holds because the
// class can be neither copied nor moved, so the pointer always means the object that owns the
// table.
void LNSPlugInAPI::AddMembers() {
    com::MemberTable& m = Members();

    m.AddMethod("SendCommand", 3, 3, [this](const Args& a) {
        SendCommand(context_, ToLong(a[0]), ToInteger(a[1]), ToText(a[2]));
        return Variant{};
    });

    m.AddProperty(
        "Visible", [this](const Args&) { return Variant{context_.MainWindow.Get().Visible()}; },
        [this](const Args&, const Variant& v) { context_.MainWindow.Get().SetVisible(ToBool(v)); });

    m.AddProperty(
        "NetworkName", [this](const Args&) { return Variant{context_.Network.CurrentNetworkName}; },
        [this](const Args&, const Variant& v) {
            // Uses the interface name stored at this moment, so a host has to set
            // NetworkInterfaceName before NetworkName. Setting the interface name alone opens
            // nothing.
            OpenNetwork(context_.Network, context_.Model, context_.Language, ToText(v),
                        networkInterfaceName_);
        });

    m.AddProperty(
        "NetworkInterfaceName", [this](const Args&) { return Variant{networkInterfaceName_}; },
        [this](const Args&, const Variant& v) { networkInterfaceName_ = ToText(v); });

    m.AddProperty(
        "Remote", [this](const Args&) { return Variant{Server(context_.Network).Remote()}; },
        [this](const Args&, const Variant& v) { SetRemote(context_.Network, ToBool(v)); });

    m.AddProperty(
        "Height",
        [this](const Args&) {
            return Long(TwipsToPixels(context_.MainWindow.Get().Height(),
                                      context_.MainWindow.Get().TwipsPerPixelY()));
        },
        [this](const Args&, const Variant& v) {
            // Converted before the window is checked, so a value that does not fit 32 bits is
            // reported ahead of any complaint about border or window state. Width, Left and Top
            // keep the same order.
            const std::int32_t pixels = ToLong(v);
            CheckSizable(context_.MainWindow.Get());
            context_.MainWindow.Get().SetHeight(
                PixelsToTwips(pixels, context_.MainWindow.Get().TwipsPerPixelY()));
        });
    m.AddProperty(
        "Width",
        [this](const Args&) {
            return Long(
                TwipsToPixels(context_.MainWindow.Get().Width(), context_.MainWindow.Get().TwipsPerPixelX()));
        },
        [this](const Args&, const Variant& v) {
            const std::int32_t pixels = ToLong(v);
            CheckSizable(context_.MainWindow.Get());
            context_.MainWindow.Get().SetWidth(
                PixelsToTwips(pixels, context_.MainWindow.Get().TwipsPerPixelX()));
        });
    m.AddProperty(
        "Left",
        [this](const Args&) {
            return Long(
                TwipsToPixels(context_.MainWindow.Get().Left(), context_.MainWindow.Get().TwipsPerPixelX()));
        },
        [this](const Args&, const Variant& v) {
            const std::int32_t pixels = ToLong(v);
            CheckMovable(context_.MainWindow.Get());
            context_.MainWindow.Get().SetLeft(
                PixelsToTwips(pixels, context_.MainWindow.Get().TwipsPerPixelX()));
        });
    m.AddProperty(
        "Top",
        [this](const Args&) {
            return Long(
                TwipsToPixels(context_.MainWindow.Get().Top(), context_.MainWindow.Get().TwipsPerPixelY()));
        },
        [this](const Args&, const Variant& v) {
            const std::int32_t pixels = ToLong(v);
            CheckMovable(context_.MainWindow.Get());
            context_.MainWindow.Get().SetTop(
                PixelsToTwips(pixels, context_.MainWindow.Get().TwipsPerPixelY()));
        });

    m.AddProperty(
        "Minimized",
        [this](const Args&) {
            return Variant{context_.MainWindow.Get().WindowState() == window_state::kMinimized};
        },
        [this](const Args&, const Variant& v) {
            const bool minimized = ToBool(v);
            try {
                // False asks for the normal state, not the previous one, so it also takes a
                // maximized window back to normal.
                context_.MainWindow.Get().SetWindowState(minimized ? window_state::kMinimized
                                                                   : window_state::kNormal);
            } catch (const std::exception&) {
                // A window that refuses the state keeps its own; the host is not told.
            }
            // Tested after the state was requested, so for a hidden window the call reports an
            // error although the window has already been handed the new state. Moving the test up
            // would drop that request.
            if (!context_.MainWindow.Get().Visible())
                RaisePlugInError(plugin_error::kNotPossibleNow,
                                 "Can not modify the minimzed property when invisble. "
                                 "The property will be applied the next time the plug-in is made visible");
        });

    const auto constant = [&m](const char* name, const char* value) {
        // The getter keeps only the pointer, so the text must outlive the table. The reference to
        // m is used just while the members are being added.
        m.AddProperty(
            name, [value](const Args&) { return Variant{std::string(value)}; },
            [](const Args&, const Variant&) { ReadOnly(); });
    };
    constant("ManufacturerID", kManufacturerId);
    constant("ManufacturerName", kManufacturerName);
    constant("LcaVersion", kLcaVersion);
    constant("Version", kPlugInVersion);
    constant("Name", kPlugInName);

    m.AddProperty(
        "DevelopmentProgramId",
        [this](const Args&) { return Variant{context_.Network.DevelopmentProgramId}; },
        [this](const Args&, const Variant& v) {
            std::string text = ToText(v);
            // Text of another length than 16 characters clears the stored id and raises no error;
            // the host sees that only by reading the property back.
            context_.Network.DevelopmentProgramId = CharacterCount(text) == 16 ? text : std::string();
        });
}

std::shared_ptr<com::Dispatch> CreatePlugInObject(const PlugInContext& context, const std::string& progId) {
    if (!text::EqualNoCase(progId, kProgId)) return nullptr;
    return std::make_shared<LNSPlugInAPI>(context);
}

}  // namespace tavex::plugin
