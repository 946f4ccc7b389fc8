#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/lns/component_apps.h"
#include "platform/lns/interface.h"
#include "platform/lns/lns_object.h"

namespace tavex::lns {

class AppDevice;

class DeviceTemplate : public LnsObject {
  public:
    using LnsObject::LnsObject;
    std::string ProgramId() const;
    void SetProgramId(const std::string& programId);
    std::shared_ptr<lns::ComponentApps> ComponentApps() const;
    std::shared_ptr<lns::Interface> Interface() const;
    // The interface file the template was made from; a read fault on "<template path>/XifPath" or
    // the template makes the read fail. An import sets it to the imported file.
    std::string XifPath() const;
    void SetXifPath(const std::string& path);
    // Imports an external interface file (".XIF" text, or its ".XFB" twin next to it): takes the
    // program ID from the file and, when the server has an import hook, lets it fill the interface.
    // A missing or malformed file throws LnsError (err::kImportFailed).
    void Import(const std::filesystem::path& file);
    // The devices of the system that use this template.
    std::shared_ptr<Collection<AppDevice>> AppDevices() const;
};

class DeviceTemplates : public Collection<DeviceTemplate> {
  public:
    using Collection::Collection;
    // Program IDs compare without regard to letter case; the first template with the ID is given.
    std::shared_ptr<DeviceTemplate> ItemByProgramId(std::string_view programId) const;
    bool ContainsProgramId(std::string_view programId) const;
    // kind: the constant the plug-in passes (1); kept but unused.
    std::shared_ptr<DeviceTemplate> Add(const std::string& name, int kind = 1);
    std::shared_ptr<DeviceTemplate> Add(const std::string& name, const std::string& programId);
    void Remove(std::string_view name);
};

class TemplateLibrary : public LnsObject {
  public:
    using LnsObject::LnsObject;
    std::shared_ptr<lns::DeviceTemplates> DeviceTemplates() const;
    std::shared_ptr<NamedObjects> HardwareTemplates() const;
    std::shared_ptr<NamedObjects> BuildTemplates() const;
    std::shared_ptr<NamedObjects> ProgramTemplates() const;
    std::shared_ptr<NamedObjects> ConnectionDescriptionTemplates() const;
};

}  // namespace tavex::lns
