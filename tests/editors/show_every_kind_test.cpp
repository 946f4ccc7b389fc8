#include <cstring>
#include <type_traits>
#include <vector>

#include "editors/fields/panel_registry.h"
#include "model/change_count.h"
#include "model/kind_schema.h"
#include "model_snapshot.h"
#include "panel_fixture.h"
#include "support/program_states.h"
#include "support/window_context.h"

namespace tavex::editors::test {
namespace {

class ShowEveryKind : public PanelTest {
  protected:
    // Every registered kind, shown fresh and shown again after edits elsewhere, with device values
    // its lists do not hold: no count, flag or value moves.
    void ShowEveryNodeTwice() {
        // Device values no list entry writes, and a change left unsaved, before anything is shown.
        const bool relays = !tavex::test::Model().Modules().at(0).List(BlockListKind::LMA).empty();
        if (relays) {
            LmaEntry(0, lma::lma_entry::kPowerUp).Property->SetValue("SET_STATE 42.0 0.00");
            LmaEntry(0, lma::lma_entry::kLookUpTab).Property->SetValue("1 1 0 0 1 0");
            Reload();
            LmaEntry(1, lma::lma_entry::kOnDelay).Value = "9";
            LmaEntry(1, lma::lma_entry::kOnDelay).Changed = -1;
        }
        tavex::test::Model().Device.MinFbDly.Value = "2.5";
        model::UpdateChangeCount(tavex::test::Model(), -1, -1);

        std::vector<QString> keys;
        for (const char* level : {"DVC", "NOD"})
            if (tavex::test::Panels().Find(QString::fromLatin1(level)))
                keys.push_back(QStringLiteral("%1_0_0").arg(level));
        window->BuildDeviceTree();
        int kinds = 0;
        for (const model::schema::KindFacts& facts : model::schema::kKinds) {
            const QString kind =
                QString::fromLatin1(facts.name.data(), static_cast<qsizetype>(facts.name.size()));
            if (!tavex::test::Panels().Find(kind)) continue;
            ++kinds;
            for (int slot = 0; slot < 4; ++slot)
                for (int block = 0; block < 9; ++block) {
                    const QString key = QStringLiteral("%1_%2_%3").arg(kind).arg(slot).arg(block);
                    if (window->FindTreeNode(key)) keys.push_back(key);
                }
        }
        ASSERT_GT(kinds, 0);
        for (int round = 0; round < 2; ++round)
            for (const QString& key : keys) {
                const Snapshot before = Snapshot::Take();
                Click(key);
                EXPECT_TRUE(Snapshot::Take() == before) << key.toStdString() << " round " << round;
            }
    }
};

TEST_F(ShowEveryKind, ShowingABlockChangesNothing) {
    ShowEveryNodeTwice();
}

// Binary inputs (scene and occupancy blocks) beside a blind module.
class ShowEveryKindOfInputs : public ShowEveryKind {
  protected:
    std::string ProgramId() const override { return "9FFB722456860400"; }
};

TEST_F(ShowEveryKindOfInputs, ShowingABlockChangesNothing) {
    ShowEveryNodeTwice();
}

}  // namespace
}  // namespace tavex::editors::test
