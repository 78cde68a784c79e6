#include "SnapshotStage.h"

namespace fitxes::snapshots {

void addTestSnapshots(SnapshotList &)
{
}

} // namespace fitxes::snapshots
