// The host's 3D toolkit library as the module starts and stops it. The stand-in keeps a
// per-process use count: the toolkit runs from the first init to the matching last fini, and
// tests read the count to see that the module starts it once and stops it once.
#pragma once

class TessaLib {
public:
    static void init();
    // A fini without a matching init does nothing.
    static void fini();

    static int useCount();
    static bool isRunning() { return useCount() > 0; }
};
