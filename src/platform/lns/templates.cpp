/*
 * Device templates are nodes with string attributes such as "programid" and "xifpath"; the classes
 * here add no fields of their own and work through the shared node they wrap. The library hands
 * out the collection, the collection finds, adds or removes templates, and a template leads on to
 * its interface, component apps and devices. An import settles which file to read, takes the
 * program ID from it, stores the attributes and then calls the server's import hook if one is set.
 * Methods check that the node is live, and many also check for an injected fault, before they
 * touch data.
 */
#include "platform/lns/templates.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/lns/devices.h"
#include "platform/lns/lns_error.h"
#include "platform/lns/node.h"
#include "platform/lns/xfb_format.h"
#include "platform/lns/xif_reader.h"
#include "text/ascii_case.h"

namespace tavex::lns {
namespace {

// The devices of the template's system that name it as their template.
class TemplateDevices : public Collection<AppDevice> {
  public:
    using Collection::Collection;

  protected:
    // The wrapped node is the template itself, so its parent is the library and the grandparent is
    // the system. If either weak link has expired, the list is empty rather than an error.
    std::vector<detail::NodePtr> Nodes() const override {
        detail::CheckLive(*node_);
        std::vector<detail::NodePtr> found;
        auto library = node_->parent.lock();
        auto system = library ? library->parent.lock() : nullptr;
        if (!system) return found;
        // Asked of the database, so devices that were never read are found as well.
        auto& ctx = *node_->ctx;
        // Devices refer to their template by node id, stored as decimal text in the "template"
        // attribute, so the id is converted before the search.
        for (auto id : detail::IdsWithAttr(ctx, "template", std::to_string(node_->id))) {
            auto device = detail::FindById(ctx, id);
            // The attribute search covers the whole context, so a hit counts only if it can be
            // loaded, is a device and lies under this template's own system.
            if (device && device->kind == detail::kind::kDevice && Below(*device, *system))
                found.push_back(device);
        }
        return found;
    }

  private:
    // Starts at the parent, so a node does not count as being below itself. Ancestors are compared
    // by address, not by id or name.
    static bool Below(const detail::Node& node, const detail::Node& ancestor) {
        for (auto current = node.parent.lock(); current; current = current->parent.lock())
            if (current.get() == &ancestor) return true;
        return false;
    }
};

bool HasExtension(const std::filesystem::path& file, std::string_view upper) {
    const auto ext = file.extension().string();
    return text::EqualNoCase(ext, upper);
}

std::string ReadSmallFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload keeps a missing file from throwing a filesystem_error, so callers
    // see kImportFailed instead. The size limit is tested before anything is loaded; exactly 16
    // MiB still passes.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > 16 * 1024 * 1024)
        ThrowLns(err::kImportFailed, "Cannot read the interface file " + file.string());
    std::ifstream in(file, std::ios::binary);
    if (!in) ThrowLns(err::kImportFailed, "Cannot open the interface file " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string DeviceTemplate::ProgramId() const {
    detail::CheckLive(*node_);
    return detail::Attr(*node_, "programid");
}

void DeviceTemplate::SetProgramId(const std::string& programId) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Write);
    detail::SetAttr(*node_, "programid", programId);
}

std::shared_ptr<lns::ComponentApps> DeviceTemplate::ComponentApps() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::ComponentApps>(node_, "ComponentApps");
}

std::shared_ptr<lns::Interface> DeviceTemplate::Interface() const {
    detail::CheckLive(*node_);
    // Relies on the single "Interface" child that AddTemplate creates together with the template.
    return std::make_shared<lns::Interface>(detail::SingleChild(*node_, "Interface"));
}

void DeviceTemplate::Import(const std::filesystem::path& file) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Import);
    // The import reads the converted file beside the interface file; an interface file that was
    // never converted is read as text.
    auto xfb = file;
    // "dev.xif" leads to "dev.XFB" in the same folder, while a name that already ends in .xfb in
    // any letter case is kept as given.
    if (!HasExtension(file, ".XFB")) xfb.replace_extension(".XFB");
    std::optional<std::string> id;
    std::filesystem::path source = file;
    if (std::filesystem::exists(xfb)) {
        // A converted file that exists takes precedence over the text. If it does not parse, the
        // import stops here and does not fall back to the text file.
        const auto content = ParseXfb(ReadSmallFile(xfb));
        if (!content)
            ThrowLns(err::kImportFailed, "The converted interface file " + xfb.string() + " is damaged");
        id = content->programId;
        source = xfb;
    } else {
        // The caller named a converted file that does not exist, so its text sibling is tried
        // under three spellings, which matters where file names are case-sensitive. With no
        // sibling found, source still names the missing file and ReadSmallFile throws.
        if (HasExtension(file, ".XFB")) {
            for (const char* ext : {".XIF", ".xif", ".Xif"}) {
                auto sibling = file;
                sibling.replace_extension(ext);
                if (std::filesystem::exists(sibling)) {
                    source = sibling;
                    break;
                }
            }
        }
        id = ReadXifProgramIdText(ReadSmallFile(source));
    }
    // Only the text branch can arrive here without an ID, since a parsed converted file always
    // supplies one.
    if (!id) ThrowLns(err::kImportFailed, "No program ID in the interface file " + source.string());
    // Written only after parsing succeeded, so an unreadable file leaves the template's attributes
    // as they were. The stored path is the one the caller passed, even when the data came from its
    // twin.
    detail::SetAttrs(*node_, {{"programid", *id}, {"xifpath", file.string()}});
    // The hook runs after the attributes are set, so it can already read the new program ID. It
    // receives the file that was really read, which may differ from XifPath.
    if (node_->ctx->server && node_->ctx->server->importHook)
        node_->ctx->server->importHook(std::make_shared<DeviceTemplate>(node_), source);
}

std::string DeviceTemplate::XifPath() const {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Read, "XifPath");
    return detail::Attr(*node_, "xifpath");
}

void DeviceTemplate::SetXifPath(const std::string& path) {
    detail::CheckLive(*node_);
    detail::SetAttr(*node_, "xifpath", path);
}

std::shared_ptr<Collection<AppDevice>> DeviceTemplate::AppDevices() const {
    detail::CheckLive(*node_);
    return std::make_shared<TemplateDevices>(node_, "AppDevices");
}

std::shared_ptr<DeviceTemplate> DeviceTemplates::ItemByProgramId(std::string_view programId) const {
    // A linear scan in node order, so with duplicate program IDs the earliest node wins. No match
    // throws kItemNotFound; ContainsProgramId is the way to ask without an exception.
    for (const auto& node : Nodes())
        if (text::EqualNoCase(detail::Attr(*node, "programid"), programId))
            return std::make_shared<DeviceTemplate>(node);
    ThrowLns(err::kItemNotFound, "No device template with program ID " + std::string(programId));
}

bool DeviceTemplates::ContainsProgramId(std::string_view programId) const {
    for (const auto& node : Nodes())
        if (text::EqualNoCase(detail::Attr(*node, "programid"), programId)) return true;
    return false;
}

namespace {

// Shared by both Add overloads, which check the name beforehand. The node is assigned inside the
// transaction and returned after it, so a throw from either step reaches the caller instead of a
// half-built template.
detail::NodePtr AddTemplate(const detail::NodePtr& library, const std::string& coll, const std::string& name,
                            int kind, const std::string& programId) {
    detail::NodePtr node;
    // The template and its interface arrive together or not at all.
    library->ctx->db->Transaction([&] {
        node = detail::AddUniqueChild(library, coll, detail::kind::kTemplate, name, "device template",
                                      {{"kind", std::to_string(kind)}, {"programid", programId}});
        detail::AddChild(node, "Interface", detail::kind::kInterface, "Interface");
    });
    return node;
}

}  // namespace

// The template starts with an empty program ID, which Import or SetProgramId can fill in later.
// Name checks come before the first write, so a refused call changes nothing.
std::shared_ptr<DeviceTemplate> DeviceTemplates::Add(const std::string& name, int kind) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Add);
    if (name.empty()) ThrowLns(err::kBadArgument, "A device template needs a name");
    if (Contains(name)) ThrowLns(err::kDuplicateName, "The device template '" + name + "' exists already");
    return std::make_shared<DeviceTemplate>(AddTemplate(node_, CollectionName(), name, kind, ""));
}

// Stores kind 1, the same value the other overload uses by default. The program ID is taken as
// given, without a check of its length or digits.
std::shared_ptr<DeviceTemplate> DeviceTemplates::Add(const std::string& name, const std::string& programId) {
    detail::CheckLive(*node_);
    detail::CheckFault(*node_, FaultOperation::Add);
    if (name.empty()) ThrowLns(err::kBadArgument, "A device template needs a name");
    if (Contains(name)) ThrowLns(err::kDuplicateName, "The device template '" + name + "' exists already");
    return std::make_shared<DeviceTemplate>(AddTemplate(node_, CollectionName(), name, 1, programId));
}

void DeviceTemplates::Remove(std::string_view name) {
    // The node is looked up first because the fault check is made on the template being removed,
    // whereas Add checks the node that owns the collection.
    auto node = ItemNode(name);
    detail::CheckFault(*node, FaultOperation::Remove);
    detail::RemoveChild(node_, CollectionName(), node);
}

std::shared_ptr<lns::DeviceTemplates> TemplateLibrary::DeviceTemplates() const {
    detail::CheckLive(*node_);
    return std::make_shared<lns::DeviceTemplates>(node_, "DeviceTemplates");
}

// This and the three collections below hold plain named objects, told apart only by the collection
// name under the same library node.
std::shared_ptr<NamedObjects> TemplateLibrary::HardwareTemplates() const {
    detail::CheckLive(*node_);
    return std::make_shared<NamedObjects>(node_, "HardwareTemplates");
}

std::shared_ptr<NamedObjects> TemplateLibrary::BuildTemplates() const {
    detail::CheckLive(*node_);
    return std::make_shared<NamedObjects>(node_, "BuildTemplates");
}

std::shared_ptr<NamedObjects> TemplateLibrary::ProgramTemplates() const {
    detail::CheckLive(*node_);
    return std::make_shared<NamedObjects>(node_, "ProgramTemplates");
}

std::shared_ptr<NamedObjects> TemplateLibrary::ConnectionDescriptionTemplates() const {
    detail::CheckLive(*node_);
    return std::make_shared<NamedObjects>(node_, "ConnectionDescriptionTemplates");
}

}  // namespace tavex::lns
