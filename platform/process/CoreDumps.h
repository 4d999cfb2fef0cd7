#pragma once
// A crash must not leave the passwords on disk in a core file.

// Turns core dumps off for this process: no core file, and no reading of its
// memory by other processes of the same user (ptrace, /proc/PID/mem).
void DisableCoreDumps();
