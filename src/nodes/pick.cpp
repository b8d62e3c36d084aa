// Choosing the partition seg of a list.
#include "nodes/nodes.h"

Seg *PickNodeLine(Seg *segs)
{
    return ReferencePickNodeLine(segs);
}
