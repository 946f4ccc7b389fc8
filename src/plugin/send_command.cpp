/*
 * Runs one host command from start to finish. The two registration ids are handled at once; for
 * any other id the command table is read again and searched for a record with the same id and
 * class, and its index is dispatched with the object resolved from the path. The status window's
 * scope ends before the dispatch and the lookup errors, so it is closed before the main window or
 * an error takes over.
 */
#include "plugin/send_command.h"

#include "platform/ui/ui_services.h"
#include "plugin/apps_extension.h"
#include "plugin/command_record.h"
#include "plugin/main_window_host.h"
#include "plugin/object_path.h"
#include "plugin/plugin_context.h"
#include "plugin/plugin_error.h"
#include "plugin/plugin_identity.h"
#include "plugin/resolve_object.h"

namespace tavex::plugin {

namespace {

// The status window (fProgress) for the life of one command: a status text and a bar. Closed on
// every way out, errors included.
class StatusWindow {
  public:
    StatusWindow() {
        ui::Ui().ShowProgress(kPlugInName, kInitialMaximum);
        ui::Ui().PumpEvents();
    }
    ~StatusWindow() { Close(); }
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;

    void Status(const std::string& text) {
        text_ = text;
        ui::Ui().SetProgress(value_, text_);
        ui::Ui().PumpEvents();
    }
    // Shows the window again with the new maximum, then redraws the bar with the status text set
    // last.
    void Range(int maximum, int value) {
        ui::Ui().ShowProgress(kPlugInName, maximum);
        Value(value);
    }
    void Value(int value) {
        value_ = value;
        ui::Ui().SetProgress(value_, text_);
    }
    // Takes effect once, so a command can close the window early and the destructor then does
    // nothing.
    void Close() {
        if (!open_) return;
        open_ = false;
        ui::Ui().CloseProgress();
        ui::Ui().PumpEvents();
    }

  private:
    static constexpr int kInitialMaximum = 32;
    std::string text_ = "Initializating plug-in . . .";
    int value_ = 1;
    bool open_ = true;
};

void RegisterCommandsCommand(const PlugInContext& context, StatusWindow& status) {
    status.Status(std::string(kPlugInName) + " - " + PlugInText(context.Language, 1500));
    if (!context.Commands.RegisterCommands()) {
        status.Close();
        RaisePlugInError(plugin_error::kRegisterFailed, PlugInText(context.Language, 1501));
    }
}

void DeregisterCommandsCommand(const PlugInContext& context, StatusWindow& status) {
    status.Status(PlugInText(context.Language, 1502));
    context.Commands.DeregisterCommands();
}

}  // namespace

void DispatchDeviceCommand(const PlugInContext& context, std::int32_t index,
                           const std::shared_ptr<lns::LnsObject>& target) {
    // The cast gives null for a missing target and for an object of another type alike; both raise
    // the same error, before the index is checked.
    auto device = std::dynamic_pointer_cast<lns::AppDevice>(target);
    if (!device) RaisePlugInError(plugin_error::kObjectNotFound, PlugInText(context.Language, 1504));
    const CommandTableData& table = context.CommandTable;
    if (index < 0 || index >= table.Count) return;
    // A copy, so the record stays intact even if the table is refilled while the main window works
    // with it.
    const CommandRecord record = table.Records[static_cast<std::size_t>(index)];
    if (record.ObjectClassId != kAppDeviceClass) return;
    MainWindow().ProcessDeviceCommand(device, record);
}

void SendCommand(const PlugInContext& context, std::int32_t commandId, std::int16_t objectClassId,
                 const std::string& objectName) {
    bool known = false;
    std::int32_t match = -1;
    {
        StatusWindow status;
        if (commandId == kRegisterCommandsCommand) {
            RegisterCommandsCommand(context, status);
            return;
        }
        if (commandId == kDeregisterCommandsCommand) {
            DeregisterCommandsCommand(context, status);
            return;
        }
        status.Status(PlugInText(context.Language, 1503));
        ReadAppsExtension(context.Network, context.CommandTable, context.Language);
        const CommandTableData& table = context.CommandTable;
        // One step more than there are records: with 9 records the bar starts at 1 of 10 and jumps
        // to 10 on a match.
        status.Range(table.Count + 1, 1);
        // Stops at the first record that fits both id and class. With records (60, 3) and (60, 7),
        // a request for 60 and class 7 sets known at index 0 and matches at index 1; a request for
        // 60 and class 5 ends with known set and no match, which selects the error below.
        for (std::int32_t i = 0; i < table.Count && match < 0; ++i) {
            const CommandRecord& record = table.Records[static_cast<std::size_t>(i)];
            if (record.CommandId != commandId) continue;
            known = true;
            if (record.ObjectClassId == objectClassId) {
                match = i;
                status.Value(table.Count + 1);
            }
        }
    }
    if (match >= 0) {
        DispatchDeviceCommand(context, match,
                              ResolveObject(context.Network, SplitObjectPath(objectName), objectClassId));
        return;
    }
    if (known) RaisePlugInError(plugin_error::kObjectTypeNotSupported, PlugInText(context.Language, 1505));
    RaisePlugInError(plugin_error::kCommandNotSupported, PlugInText(context.Language, 1506));
}

}  // namespace tavex::plugin
