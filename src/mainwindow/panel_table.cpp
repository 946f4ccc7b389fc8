#include "mainwindow/panel_table.h"

#include <string>
#include <string_view>

#include "model/kind_schema.h"

namespace tavex::mainwindow {

namespace {

// clang-format off
constexpr std::array<PanelSpec, kPanelCount> kPanels = {{
    // id           frame        strip     pages        strip left, top  pages  page left (px)
    {PanelId::DEV, "fraDEV(0)", "tbsDEV", "fraDEVtbs",  90,  75,         1,     20},
    {PanelId::DVC, "fraDVC",    "tbsDVC", "fraDVCtbs",  90, 135,         1,     20},
    {PanelId::LMA, "fraLMA",    "tbsLMA", "fraLMAtbs", 105, 105,         2,     18},
    {PanelId::LMD, "fraLMD(0)", "tbsLMD", "fraLMDtbs", 120, 120,         2,     20},
    {PanelId::NOD, "fraNOD",    "tbsNOD", "fraNODtbs", 120, 105,         1,     20},
    {PanelId::OCC, "fraOCC(0)", "tbsOCC", "fraOCCtbs", 120, 120,         1,     20},
    {PanelId::SBA, "fraSBA(0)", "tbsSBA", "fraSBAtbs", 105, 105,         2,     20},
    {PanelId::SBC, "fraSBC",    "tbsSBC", "fraSBCtbs", 105, 105,         1,     20},
    {PanelId::SCE, "fraSCE(0)", "tbsSCE", "fraSCEtbs", 120, 120,         1,     20},
    {PanelId::SWI, "fraSWI",    "tbsSWI", "fraSWItbs", 105, 105,         2,     20},
    {PanelId::WET, "fraWET",    "tbsWET", "fraWETtbs", 120, 120,         1,     20},
}};

// The panels by the node kind that names them, in PanelId order.
constexpr const char* kPanelKinds[kPanelCount] = {"DEV", "DVC", "LMA", "LMD", "NOD", "OCC",
                                                  "SBA", "SBC", "SCE", "SWI", "WET"};
// clang-format on

}  // namespace

const std::array<PanelSpec, kPanelCount>& PanelSpecs() {
    return kPanels;
}

const PanelSpec& Spec(PanelId id) {
    return kPanels[static_cast<int>(id)];
}

PanelId PanelForKind(const QString& kind) {
    // A block kind is shown on its kind's panel, which several kinds may share.
    const std::string name = kind.toStdString();
    const model::schema::KindFacts* facts = model::schema::FactsNamed(name);
    const std::string_view panel = facts ? facts->panel : std::string_view(name);
    for (int i = 0; i < kPanelCount; ++i)
        if (panel == kPanelKinds[i]) return static_cast<PanelId>(i);
    return PanelId::DEV;
}

}  // namespace tavex::mainwindow
