#pragma once
#include <memory>
#include <string>

#include "platform/com/member_table.h"
#include "plugin/plugin_context.h"

namespace tavex::plugin {

// The class the LNS host creates by "KRB_TAVEX.LNSPlugInAPI" and drives late-bound: the identity
// properties, the main window's visibility and geometry (in pixels), the network to open and
// SendCommand. Every object of the process shares one main window and one network state; creating
// the first takes the object server from the main window, releasing the last while the window is
// hidden ends the plug-in (EndPlugIn).
//
// Members: SendCommand(CommandId, ObjectClassId, objectName); properties Visible, NetworkName,
// NetworkInterfaceName, Remote, Height, Width, Left, Top, Minimized, DevelopmentProgramId and the
// read-only Name, Version, ManufacturerID, ManufacturerName, LcaVersion. Errors are
// com::AutomationError with source "KRB_TAVEX" and numbers 0x800A0000 | 20000..20006; failures of
// the object server pass with their own number.
class LNSPlugInAPI : public com::TableDispatch {
  public:
    // Reads the language table (its failure fails the creation) and sets the decimal separator.
    explicit LNSPlugInAPI(const PlugInContext& context);
    ~LNSPlugInAPI() override;
    LNSPlugInAPI(const LNSPlugInAPI&) = delete;
    LNSPlugInAPI& operator=(const LNSPlugInAPI&) = delete;

    com::Variant Invoke(const std::string& member, com::InvokeKind kind,
                        const std::vector<com::Variant>& args) override;

  private:
    void AddMembers();

    PlugInContext context_;
    std::string networkInterfaceName_;
};

// The factory of the local server: a new LNSPlugInAPI for its ProgID (letter case ignored), nullptr
// for any other.
std::shared_ptr<com::Dispatch> CreatePlugInObject(const PlugInContext& context, const std::string& progId);

}  // namespace tavex::plugin
