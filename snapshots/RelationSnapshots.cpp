#include "SnapshotStage.h"

namespace fitxes::snapshots {

void addRelationSnapshots(SnapshotList &)
{
}

} // namespace fitxes::snapshots
