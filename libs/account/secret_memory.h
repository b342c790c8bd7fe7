#pragma once
// A token or key in this process's memory never goes into a core file, nor to another program of
// the user through the debugging interface.
namespace velk {

// Turns core dumps off (not dumpable, no core size) from the first token or key held to the end
// of the run: one let go of may linger in freed memory, so they are never turned on again. Every
// place that takes a secret in calls it; calling it again costs two system calls.
void keep_secrets_out_of_core_dumps();

}  // namespace velk
