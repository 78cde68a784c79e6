#include "SnapshotStage.h"

namespace fitxes::snapshots {

void addHiddenTextSnapshots(SnapshotList &)
{
}

} // namespace fitxes::snapshots
