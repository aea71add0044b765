#pragma once

// Keeps the memory a list frees for the next one instead of handing it back to the system at once.
// A reload frees and takes again a few megabytes (a catalogue's entries, a result's rows); given
// back each time, every page is faulted in again on the next reload, which cost more than the
// reload itself. Up to 64 MB stays with the program, and blocks of up to 32 MB are taken from it
// rather than mapped on their own. Call once, at start.
void KeepFreedHeap();
