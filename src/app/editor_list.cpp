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

void RegisterEditors() {
    if (editors::HasRegisteredPanels()) return;
    editors::RegisterPanel<editors::dvc::DvcPanel>({"DVC"});
    editors::RegisterPanel<editors::lma::LmaPanel>({"LMA"});
    editors::RegisterPanel<editors::swi::SwiPanel>({"SWI", "SRC"});
    editors::RegisterPanel<editors::lmd::DimmerPanel>({"LMD", "HEA", "DIU", "LDA"});
    editors::RegisterPanel<editors::sba::SbaPanel>({"SBA", "SBD"});
    editors::RegisterPanel<editors::sbc::SbcPanel>({"SBC"});
    editors::RegisterPanel<editors::wet::WetPanel>({"WET"});
    editors::RegisterPanel<editors::sce::ScePanel>({"SCE"});
    editors::RegisterPanel<editors::occ::OccPanel>({"OCC"});
    editors::RegisterPanel<editors::nod::NodPanel>({"NOD"});
}

}  // namespace tavex::app
