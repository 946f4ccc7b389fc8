#pragma once

namespace tavex::plugin {

// What the host reads through the read-only properties, and how it finds the class.
inline constexpr const char* kPlugInName = "KRB_TAVEX";
inline constexpr const char* kPlugInVersion = "1.1.13";
// The manufacturer ID in decimal, and the same number in hexadecimal notation.
inline constexpr const char* kManufacturerId = "1047410";
inline constexpr const char* kManufacturerName = "0xFFB72";
inline constexpr const char* kLcaVersion = "3.0";

inline constexpr const char* kProgId = "KRB_TAVEX.LNSPlugInAPI";
inline constexpr const char* kClassId = "{3DB5337D-1788-4D02-BC60-17CD0B7EC163}";
inline constexpr const char* kInterfaceId = "{6FFC4F91-0FBC-493D-9F76-C00E566A6759}";
inline constexpr const char* kTypeLibraryId = "{C26FD6E5-FCE4-443F-BA20-5B09052D3DFF}";

// Every error the plug-in raises to the host carries this source.
inline constexpr const char* kErrorSource = "KRB_TAVEX";

// The plug-in's own error numbers (the host sees them as 0x800A0000 | n).
namespace plugin_error {
inline constexpr int kRegisterFailed = 20000;
inline constexpr int kDeregisterFailed = 20001;  // an application of the plug-in could not be removed
inline constexpr int kReadOnlyProperty = 20002;
inline constexpr int kCommandNotSupported = 20003;
inline constexpr int kObjectTypeNotSupported = 20004;
inline constexpr int kObjectNotFound = 20005;
inline constexpr int kNotPossibleNow = 20006;  // network not opened, geometry or minimize refused
}  // namespace plugin_error

// The LNS "Configure" command and the object class of an application device: the only pair the
// plug-in registers and dispatches.
inline constexpr int kConfigureCommand = 13;
inline constexpr int kAppDeviceClass = 7;

}  // namespace tavex::plugin
