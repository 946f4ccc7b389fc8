/*
 * Fills the panel registry with a panel class for each block kind code; one class may serve
 * several codes, as DimmerPanel does for four.
 */
#include "app/editor_list.h"

#include "editors/dvc/dvc_panel.h"
#include "editors/fields/panel_base.h"
#include "editors/lma/lma_panel.h"
#include "editors/lmd/dimmer_panel.h"
#include "editors/nod/nod_panel.h"
#include "editors/occ/occ_panel.h"
#include "editors/sba/sba_panel.h"
#include "editors/sbc/sbc_panel.h"
#include "editors/sce/sce_panel.h"
#include "editors/swi/swi_panel.h"
#include "editors/wet/wet_panel.h"

namespace tavex::app {

void RegisterEditors(editors::PanelRegistry& registry) {
    // The check is all or nothing: a registry that already holds a single panel gets none of the
    // entries below, so nothing may be registered before this call.
    if (!registry.Empty()) return;
    editors::RegisterPanel<editors::dvc::DvcPanel>(registry, {"DVC"});
    editors::RegisterPanel<editors::lma::LmaPanel>(registry, {"LMA"});
    // Both codes lead to the same panel class, so a change to SwiPanel affects SWI and SRC blocks
    // alike.
    editors::RegisterPanel<editors::swi::SwiPanel>(registry, {"SWI", "SRC"});
    editors::RegisterPanel<editors::lmd::DimmerPanel>(registry, {"LMD", "HEA", "DIU", "LDA"});
    editors::RegisterPanel<editors::sba::SbaPanel>(registry, {"SBA", "SBD"});
    editors::RegisterPanel<editors::sbc::SbcPanel>(registry, {"SBC"});
    editors::RegisterPanel<editors::wet::WetPanel>(registry, {"WET"});
    editors::RegisterPanel<editors::sce::ScePanel>(registry, {"SCE"});
    editors::RegisterPanel<editors::occ::OccPanel>(registry, {"OCC"});
    editors::RegisterPanel<editors::nod::NodPanel>(registry, {"NOD"});
}

}  // namespace tavex::app
