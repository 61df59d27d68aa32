/*
 * Holds useLod and puts it back to its starting value, true.
 */
#include "ProcessWide.h"

#include "Octtree.h"

bool useLod = true;

void resetPhysicsProcessWideState()
{
    useLod = true;
}
