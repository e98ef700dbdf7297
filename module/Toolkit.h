// The process-wide use count of the 3D toolkit library: the first user starts it, the last
// stops it. Called by the module manager's constructor and destructor.
#pragma once

void AcquireToolkit();
void ReleaseToolkit();
int ToolkitUseCount();
