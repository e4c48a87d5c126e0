// Each root of the registry in a file of its own, in $QUORREL_REGISTRY_DIR, else
// $XDG_CONFIG_HOME/quorrel, else $HOME/.config/quorrel (only absolute ones count: with none,
// nothing is stored and every change fails). Reads take the file afresh each time;
// a change is made only under a lock shared with other processes and replaces the file whole
// (written aside, synced, renamed over), so that a writer killed at any moment leaves either
// the old contents or the new.
#pragma once

#include <functional>

#include "registry_tree.h"

namespace platform::services {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

// A damaged file is reported on the debug channel and read as empty.
RegistryKey readRegistryRoot(RegistryRoot root);

// The change sees the root as it is now and returns ERROR_SUCCESS to have it written, or an
// error to leave the file as it was; a change that changes nothing writes nothing. A damaged
// file is reported, kept beside as "<file>.damaged" (or ".damaged.2" and on, beside an earlier
// one) and replaced.
LSTATUS changeRegistryRoot(RegistryRoot root, const std::function<LSTATUS(RegistryKey&)>& change);

}  // namespace platform::services
